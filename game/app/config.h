// Built-in settings of the game's application layer. Each can be replaced at build time
// (-DZUB_PRODUCT_SECRET=...). The product key and secret identify the game to the social service:
// nothing logs, shows or stores them.
#pragma once

// The social service's product key and secret for this game.
#ifndef ZUB_PRODUCT_KEY
#define ZUB_PRODUCT_KEY "Qz7pLmR2vXc9TnK4wYhJd"
#endif
#ifndef ZUB_PRODUCT_SECRET
#define ZUB_PRODUCT_SECRET "T4nVb8QxZ2mPk7RwL9cYh3JdF6sGt1NqE5uWo0AiXyK"
#endif

// The names the social service shows for the game.
#ifndef ZUB_SHORT_DISPLAY_NAME
#define ZUB_SHORT_DISPLAY_NAME "Hoofball"
#endif
#ifndef ZUB_DISPLAY_NAME
#define ZUB_DISPLAY_NAME "Bramble Hoofball"
#endif

// The maker's more-games page: its host (a placeholder on the reserved .example domain, so nothing
// leaves the machine until one is configured) and this game's name in the maker's catalogue.
#ifndef ZUB_MORE_GAMES_HOST
#define ZUB_MORE_GAMES_HOST "https://games.brovik.example"
#endif
#ifndef ZUB_MORE_GAMES_CATALOGUE_NAME
#define ZUB_MORE_GAMES_CATALOGUE_NAME "bramblehoofball"
#endif
// The bundle's offline page, in "html/".
#ifndef ZUB_MORE_GAMES_OFFLINE_PAGE
#define ZUB_MORE_GAMES_OFFLINE_PAGE "bramblehoofball.html"
#endif

// The rate-the-game referral link of the information page.
#ifndef ZUB_RATE_URL
#define ZUB_RATE_URL "https://store.brovik.example/bramblehoofball/rate"
#endif

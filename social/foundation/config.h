// Built-in settings of the client's foundation. Each is the default of a ZDSettings key and can be
// replaced at build time (-DZD_DEFAULT_SERVER_URL=...) or at run time by an add-on's defaults.
#pragma once

// "server-url": the social service's HTTPS API base; it ends in "/" so request paths resolve under it.
#ifndef ZD_DEFAULT_SERVER_URL
#define ZD_DEFAULT_SERVER_URL "https://api.zuraduzav.example/"
#endif

// "presence-host": the presence server's bare host name (no scheme, no port).
#ifndef ZD_DEFAULT_PRESENCE_HOST
#define ZD_DEFAULT_PRESENCE_HOST "presence.zuraduzav.example"
#endif

// "facebook-application-key": the Facebook application key, 32 lower-case hexadecimal digits.
#ifndef ZD_DEFAULT_FACEBOOK_APPLICATION_KEY
#define ZD_DEFAULT_FACEBOOK_APPLICATION_KEY "5e0b9c27d4a1f86e3b72c05d9a4e1f68"
#endif

// "presence-port": the presence server's STOMP-over-TLS port.
#ifndef ZD_DEFAULT_PRESENCE_PORT
#define ZD_DEFAULT_PRESENCE_PORT 61613
#endif

// "request-deadline": seconds after which any HTTP request of the client fails with a time-out,
// however slowly its reply still trickles in (0: none).
#ifndef ZD_DEFAULT_REQUEST_DEADLINE
#define ZD_DEFAULT_REQUEST_DEADLINE 120
#endif

// "reply-length-limit": the most bytes of reply body the client takes from one HTTP request; a
// longer reply fails the request (0: no limit).
#ifndef ZD_DEFAULT_REPLY_LENGTH_LIMIT
#define ZD_DEFAULT_REPLY_LENGTH_LIMIT (8 * 1024 * 1024)
#endif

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

// "facebook-rest-url": the Facebook REST server's http base (ending in "/"); requests go to its
// "restserver.php", over https for the secure URL.
#ifndef ZD_DEFAULT_FACEBOOK_REST_URL
#define ZD_DEFAULT_FACEBOOK_REST_URL "http://api.facebook.example/"
#endif

// "facebook-video-url": the Facebook video-upload server's http base (ending in "/").
#ifndef ZD_DEFAULT_FACEBOOK_VIDEO_URL
#define ZD_DEFAULT_FACEBOOK_VIDEO_URL "http://api-video.facebook.example/"
#endif

// "facebook-web-url": the Facebook web host's base (ending in "/"): the login, permission and feed
// pages, and the locale table; its login cookies are the ones a logout deletes.
#ifndef ZD_DEFAULT_FACEBOOK_WEB_URL
#define ZD_DEFAULT_FACEBOOK_WEB_URL "http://www.facebook.example/"
#endif

// "facebook-cookie-domain": the domain of the test cookie the web dialogs set before loading a page.
#ifndef ZD_DEFAULT_FACEBOOK_COOKIE_DOMAIN
#define ZD_DEFAULT_FACEBOOK_COOKIE_DOMAIN ".facebook.example"
#endif

// "support-email": the address the "failed to initialize" message sends players to.
#ifndef ZD_DEFAULT_SUPPORT_EMAIL
#define ZD_DEFAULT_SUPPORT_EMAIL "support@zuraduzav.example"
#endif

// "web-approval": whether "UserRivezApproval" gives the web approval page (until it falls back).
#ifndef ZD_DEFAULT_WEB_APPROVAL
#define ZD_DEFAULT_WEB_APPROVAL false
#endif

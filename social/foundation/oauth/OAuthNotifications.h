// The notifications of the OAuth client, posted on the default notification centre with no sender.
// Each name is the text of its constant's name.
#pragma once

// A reply brought a request token; user information: the reply's parameters.
inline constexpr const char* OAuthNotificationRequestTokenReceived = "OAuthNotificationRequestTokenReceived";
// A reply exchanged a request token for an access token, or an access token was set; user
// information: the reply's parameters, or "oauth_token" and "oauth_token_secret".
inline constexpr const char* OAuthNotificationAccessTokenReceived = "OAuthNotificationAccessTokenReceived";
// A reply replaced the access token while no request token was held; the reply's parameters.
inline constexpr const char* OAuthNotificationAccessTokenRefreshed = "OAuthNotificationAccessTokenRefreshed";
// An "oauth_problem" reply (with its parameters), a status outside 200 to 299 other than 403, or a
// failed load (no user information).
inline constexpr const char* OAuthNotificationErrorHasOccurred = "OAuthNotificationErrorHasOccurred";

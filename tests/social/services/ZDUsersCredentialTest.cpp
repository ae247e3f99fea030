// Credentials and social posts: the permission flag, the display names, the game's Ulmar query
// through the service's hook, the profile-picture paths and the JPEG upload against the stand-in,
// the e-mail credential's archive, and how a post names its image.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/JpegDecoder.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/account/ZDHttpBasicCredential.h"
#include "social/services/account/ZDSocialNotification.h"
#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace {

using road_test::RoadFixture;

// Checks credentials and social posts, first as plain objects and then as requests that reach a
// local test server. The fixture tests call a service, pump the main run loop until the answer or
// the request has arrived, and then inspect what the server recorded. The recorder counts
// callbacks over the whole test, so waiting for a second answer means waiting for two. The
// permission text given to the helper below matters throughout, since it decides whether a
// credential lets the game post.
ns::Ref<ZDUsersCredential> credential(const std::string& type, const std::string& globalPermissions) {
  auto made = ns::make<ZDUsersCredential>();
  made->setCredentialType(type);
  made->setHasGlobalPermissions(globalPermissions);
  return made;
}

TEST(UsersCredential, OnlyTheExactTextTrueGrantsGlobalPermissions) {
  // The comparison is exact and case-sensitive, so even "1" is refused, although the flags of the
  // e-mail credential below accept it. The text is streamed into the message to name the row that
  // failed.
  for (const auto& [text, grants] : std::vector<std::pair<std::string, bool>>{
           {"true", true}, {"1", false}, {"TRUE", false}, {"True", false}, {"yes", false}, {"", false}}) {
    EXPECT_EQ(credential("twitter", text)->hasGlobalPermissions(), grants) << text;
  }
}

TEST(UsersCredential, DisplayNamesOfTheKnownTypesOnly) {
  EXPECT_EQ(ZDUsersCredential::getDisplayNameForCredentialType("twitter"), "Twitter");
  EXPECT_EQ(ZDUsersCredential::getDisplayNameForCredentialType("fbconnect"), "Facebook");
  EXPECT_EQ(ZDUsersCredential::getDisplayNameForCredentialType("http_basic"), "Email & Password");
  // An unknown type gives no name at all; the raw type text is not handed back as a substitute.
  EXPECT_FALSE(ZDUsersCredential::getDisplayNameForCredentialType("myspace"));
}

TEST(UsersCredential, TheUlmarQueryIsTrueOnlyForASocialCredentialWithGlobalPermission) {
  auto array = [](std::initializer_list<ns::Ref<ZDUsersCredential>> credentials) {
    ns::Array values;
    // Each credential is converted to a Ref of the base object first, the form in which the
    // array's values hold objects.
    for (const auto& each : credentials) values.emplace_back(ns::Ref<ns::Object>(each));
    return values;
  };
  // The hook is a static pointer shared by the process. It has to be null before the service
  // starts, and the shutdown at the end of the test puts it back to null.
  ASSERT_EQ(ZDSocialNotificationService::hasGlobalPermissionsQuery, nullptr);
  ZDSocialNotificationService::initializeService();
  const ZDSocialNotificationService::GlobalPermissionsQuery query = ZDSocialNotificationService::hasGlobalPermissionsQuery;
  ASSERT_NE(query, nullptr);
  // One matching credential is enough: the e-mail entry does not count, but the Twitter entry
  // after it does.
  EXPECT_TRUE(query(array({credential("http_basic", "true"), credential("twitter", "true")})));
  EXPECT_TRUE(query(array({credential("fbconnect", "true")})));
  // The permission alone does not suffice, because an e-mail credential is no social one.
  EXPECT_FALSE(query(array({credential("http_basic", "true")})));
  // The types are right here but the texts are not: "1" and "false" both fail the exact match.
  EXPECT_FALSE(query(array({credential("twitter", "1"), credential("fbconnect", "false")})));
  EXPECT_FALSE(query({}));
  // Entries that are not credentials are passed over, even when the text equals a known type.
  EXPECT_FALSE(query({ns::Value(1), ns::Value("twitter")}));
  ZDSocialNotificationService::shutdownService();
  EXPECT_EQ(ZDSocialNotificationService::hasGlobalPermissionsQuery, nullptr);
}

TEST(UsersCredential, AnEmailCredentialReadFromXmlKeepsItsElevenValuesThroughItsArchive) {
  auto document = ZDXmlDocument::xmlDocumentWithString(
      "<resources><http_basic_credential><id>5</id><user_id>42</user_id><email>kick@example.invalid</email>"
      "<crypted_password>d1g3st</crypted_password><salt>s4lt</salt><remember_token>1</remember_token>"
      "<verified>0</verified><remember_token_expires_at>2011</remember_token_expires_at>"
      "<created_at>2009</created_at><updated_at>2010</updated_at><last_login_at>2012</last_login_at>"
      "</http_basic_credential></resources>");
  ZDResourceNameMap map;
  map.addResource("http_basic_credential", ZDHttpBasicCredential::Class());
  ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(*document, map);
  ASSERT_EQ(series->count(), 1u);
  // The raw pointer borrows from the series, which therefore has to stay in scope until the last
  // use.
  auto* read = dynamic_cast<ZDHttpBasicCredential*>(series->objectAtIndex(0).get());
  ASSERT_NE(read, nullptr);
  // For this class "1" reads as true, and the text getters below give back "1" and "0".
  EXPECT_TRUE(read->rememberToken());
  EXPECT_FALSE(read->verified());
  EXPECT_EQ(read->getRememberTokenAsString(), "1");
  EXPECT_EQ(read->getVerifiedAsString(), "0");

  const ns::Dictionary archive = read->encodeWithCoder();
  // One entry for each of the eleven elements in the document, the id included.
  EXPECT_EQ(archive.count(), 11u);
  ns::Ref<ZDHttpBasicCredential> back = ZDHttpBasicCredential::initWithCoder(archive);
  // Encoding the restored object again must give the same dictionary. The single checks below then
  // show that no two fields were swapped in both directions.
  EXPECT_EQ(back->encodeWithCoder(), archive);
  EXPECT_EQ(back->resourceId(), "5");
  EXPECT_EQ(back->userId(), "42");
  EXPECT_EQ(back->email(), "kick@example.invalid");
  EXPECT_EQ(back->cryptedPassword(), "d1g3st");
  EXPECT_EQ(back->salt(), "s4lt");
  EXPECT_TRUE(back->rememberToken());
  EXPECT_FALSE(back->verified());
  // The four time fields are kept as plain text and come back exactly as the server wrote them.
  EXPECT_EQ(back->rememberTokenExpiresAt(), "2011");
  EXPECT_EQ(back->createdAt(), "2009");
  EXPECT_EQ(back->updatedAt(), "2010");
  EXPECT_EQ(back->lastLoginAt(), "2012");
}

TEST(SocialNotification, AnEmptyLinkIsNoneAndTheImageKindDecidesItsName) {
  // An empty link is stored as none, so it cannot end up as an empty url parameter in a post.
  EXPECT_FALSE(ZDSocialNotification::withImageNamed("t", "banner", "")->url());
  EXPECT_EQ(ZDSocialNotification::withImageNamed("t", "banner", "http://x.invalid/")->url(), "http://x.invalid/");
  // Building a post with an image name alone already sets the kind to game images.
  EXPECT_EQ(ns::make<ZDSocialNotification>("t", "banner")->imageType(), "notification_images");
  const auto plain = ZDSocialNotification::withText("t");
  // A post made from text alone has neither a kind nor an identifier.
  EXPECT_FALSE(plain->imageType());
  EXPECT_FALSE(plain->imageIdentifier());
}

// Adds a reachable network and a finished bootstrap to the base fixture, which has to be set up
// first. The tests below send their requests in this state.
class CredentialRoad : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    setReachable(true);
    ZuraDuzav::setSuccessfullyBootstrapped(true);
  }

  // The list is returned by value, so each call is a separate snapshot. Iterators from two calls
  // do not belong together, which is why tests store one copy before searching it.
  std::vector<standin::RecordedRequest> sent() { return server_.requests(); }
};

TEST_F(CredentialRoad, TheLinkedCredentialsComeAsTheFirstSection) {
  // The last argument asks for linked credentials only and shows up in the request as
  // only_include_linked_credentials=1.
  ZDUsersCredentialService::getIndexOnSuccess(recorder_->success(), recorder_->failure(), true);
  ASSERT_TRUE(waitForCaller());
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  // The answer is nested: the series holds a section, and the section's page holds the
  // credentials.
  auto* section = dynamic_cast<ZDTableSectionDescription*>(recorder_->lastSeries->objectAtIndex(0).get());
  ASSERT_NE(section, nullptr);
  ASSERT_NE(section->page(), nullptr);
  ASSERT_EQ(section->page()->count(), 3u);
  auto* twitter = dynamic_cast<ZDUsersCredential*>(section->page()->objectAtIndex(1).get());
  ASSERT_NE(twitter, nullptr);
  EXPECT_TRUE(twitter->isTwitter());
  EXPECT_TRUE(twitter->isLinked());
  EXPECT_TRUE(twitter->hasGlobalPermissions());
  const auto requests = sent();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/users_credentials");
  EXPECT_EQ(requests[0].parameter("user_id"), "me");
  EXPECT_EQ(requests[0].parameter("only_include_linked_credentials"), "1");
}

TEST_F(CredentialRoad, SelectingNoSourceSelectsTheEmailCredentialsPicture) {
  // The empty type stands for no source and must end up on the http_basic path; "twitter" shows
  // that a given type is used unchanged.
  for (const char* type : {"", "twitter"}) {
    ZDUsersCredentialService::selectProfilePictureSourceForLocalUser(type, recorder_->success(), recorder_->failure());
  }
  ASSERT_TRUE(waitForCaller(2));
  const auto requests = sent();
  ASSERT_EQ(requests.size(), 2u);
  // The two requests travel side by side and may arrive in either order.
  std::vector<std::string> paths;
  for (const auto& request : requests) {
    EXPECT_EQ(request.method, "POST");
    paths.push_back(request.path);
  }
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"/profile_picture/select/http_basic", "/profile_picture/select/twitter"}));
}

TEST_F(CredentialRoad, AnUploadSendsTheJpegOrAnEmptyField) {
  ui::DecodedImage pixels;
  pixels.width = 16;
  pixels.height = 8;
  // Four bytes per pixel make 16 * 8 * 4 = 512 bytes. The loop below steps by four and sets red
  // and alpha, which gives 128 opaque dark red pixels.
  pixels.rgba.assign(16 * 8 * 4, 0);
  for (size_t index = 0; index < pixels.rgba.size(); index += 4) {
    pixels.rgba[index] = 200;
    pixels.rgba[index + 3] = 255;
  }
  ns::Ref<ui::Image> picture = ui::Image::imageWithPixels("me.png", pixels);
  ZDUsersCredentialService::uploadProfilePictureLocalUser(picture.get(), recorder_->success(), recorder_->failure());
  // Waiting here fixes the order, so that the first recorded request is the one with the picture.
  ASSERT_TRUE(waitForCaller(1));
  ZDUsersCredentialService::uploadProfilePictureLocalUser(nullptr, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForCaller(2));
  const auto requests = sent();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/profile_picture/select/http_basic");
  EXPECT_EQ(requests[0].signatureOutcome, "ok");
  const auto picturePart = std::find_if(requests[0].parts.begin(), requests[0].parts.end(),
                                       [](const standin::RecordedPart& part) { return part.name == "uploaded_profile_picture"; });
  ASSERT_NE(picturePart, requests[0].parts.end());
  // The part is decoded again to prove that it is a real JPEG. Only the size is compared, because
  // JPEG is lossy and the pixel values may shift.
  const auto decoded = ui::decodeJpeg(ns::Data::fromString(picturePart->data));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  EXPECT_EQ(requests[1].path, "/profile_picture/select/http_basic");
  // Without a picture the field is still sent, with an empty value, which differs from a parameter
  // that is absent.
  EXPECT_EQ(requests[1].parameter("uploaded_profile_picture"), "");
}

TEST_F(CredentialRoad, APostNamesAGameImageByNameAndAnyOtherById) {
  ZDSocialNotificationService::sendWithoutRequestingPermissionWithSocialNotification(
      ZDSocialNotification::withImageNamed("Scored!", "banner", "http://x.invalid/"));
  // This call takes no callbacks, so the test watches the server's request count. Waiting after
  // each post also fixes which request comes first.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return sent().size() == 1; }));
  ZDSocialNotificationService::sendWithoutRequestingPermissionWithSocialNotification(
      ZDSocialNotification::withImageType("Unlocked!", "achievement_definitions", "12"));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return sent().size() == 2; }));
  const auto requests = sent();
  EXPECT_EQ(requests[0].path, "/notifications.xml");
  // Guards the iterator arithmetic below, which would run past the end of a shorter list.
  ASSERT_GE(requests[0].parameters.size(), 4u);
  // The first four parameters are compared in order; anything after them is left unchecked.
  EXPECT_EQ(standin::NameValueList(requests[0].parameters.begin(), requests[0].parameters.begin() + 4),
            (standin::NameValueList{{"msg", "Scored!"},
                                                            {"image_type", "notification_images"},
                                                            {"image_name", "banner"},
                                                            {"url", "http://x.invalid/"}}));
  // An achievement image is named by its id, and neither an image name nor a link is sent along.
  EXPECT_EQ(requests[1].parameter("image_id"), "12");
  EXPECT_FALSE(requests[1].parameter("image_name"));
  EXPECT_FALSE(requests[1].parameter("url"));
}

TEST_F(CredentialRoad, ACredentialReplyWithoutSectionsPostsNothing) {
  ZuraDuzav::setUserHasRememberedChoiceForNotifications(true);
  ZuraDuzav::setUserAllowsNotifications(true);
  // The credential would grant posting, but it stands directly under resources instead of inside a
  // section, so the service does not find it.
  script("GET", "/users_credentials", 200,
         "<resources><users_credential><credential_type>twitter</credential_type>"
         "<has_global_permissions>true</has_global_permissions></users_credential></resources>");
  ZDSocialNotificationService::sendWithText("Scored!", "banner");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !sent().empty(); }));
  // Keeps the loop running a little longer so that a post sent by mistake has time to arrive.
  // Checking at once would pass too early.
  pumpFor(0.2);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].path, "/users_credentials");
}

}  // namespace

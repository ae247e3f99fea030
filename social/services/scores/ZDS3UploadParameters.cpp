// ZDS3UploadParameters: its class object, field map and the multipart body.
#include "social/services/scores/ZDS3UploadParameters.h"

#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/storage/ZDCloudStorageService.h"

namespace {

// Turns the signed form fields of a server reply into the multipart body that uploads one blob.
// The field map fills the members first; createS3HttpBodyForBlob then writes the text fields
// through addParamToData, the file part and the closing marker. Everything is appended to a single
// ns::Data, so the order of the calls is the order of the bytes.
void appendText(ns::Data& body, const std::string& text) { body.append(text.data(), text.size()); }

}  // namespace

const ZDResourceClass& ZDS3UploadParameters::Class() {
  static const ZDResourceClassDefinition<ZDS3UploadParameters> instance(
      "ZDS3UploadParameters", "blob_upload_parameters", "s3_upload_parameters_discovered",
      [] { return static_cast<ZDService*>(ZDCloudStorageService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // The action is kept for the caller as the upload address and is not written into the
        // body.
        map.addField("action", &ZDS3UploadParameters::setAction);
        map.addField("key", &ZDS3UploadParameters::setKey);
        map.addField("AWSAccessKeyId", &ZDS3UploadParameters::setAWSAccessKeyId);
        map.addField("acl", &ZDS3UploadParameters::setAcl);
        map.addField("policy", &ZDS3UploadParameters::setPolicy);
        map.addField("signature", &ZDS3UploadParameters::setSignature);
      });
  return instance;
}

std::string ZDS3UploadParameters::getBoundaryMarkerStart() const { return "--" + getMultiPartBoundary() + "\r\n"; }

// The trailing "--" is what tells the receiver that no further part follows.
std::string ZDS3UploadParameters::getBoundaryMarkerEnd() const { return "--" + getMultiPartBoundary() + "--"; }

void ZDS3UploadParameters::addParamToData(ns::Data& body, const std::string& boundary, const std::string& paramName,
                                          const std::string& paramValue) const {
  appendText(body, "--" + boundary + "\r\n");
  appendText(body, "Content-Disposition: form-data; name=\"" + paramName + "\"\r\n");
  // The header line above already ended in CRLF, so this second one makes the blank line that
  // separates headers from the value.
  appendText(body, getHeaderSpacer());
  appendText(body, paramValue);
  appendText(body, "\r\n");
}

ns::Data ZDS3UploadParameters::createS3HttpBodyForBlob(const ns::Data& blob) const {
  const std::string boundary = getMultiPartBoundary();
  ns::Data body;
  addParamToData(body, boundary, "key", key_);
  addParamToData(body, boundary, "AWSAccessKeyId", accessKeyId_);
  addParamToData(body, boundary, "acl", acl_);
  addParamToData(body, boundary, "policy", policy_);
  addParamToData(body, boundary, "signature", signature_);
  // The file part comes after all text fields, because S3 ignores form fields that follow the
  // file.
  appendText(body, getBoundaryMarkerStart());
  appendText(body, "Content-Disposition: form-data; name=\"file\"; filename=\"test.blob\"\r\n");
  appendText(body, "Content-Type: \"application/octet-stream\"\r\n");
  appendText(body, getHeaderSpacer());
  body.append(blob);
  // This CRLF belongs to the closing delimiter, not to the blob, so the stored bytes stay
  // unchanged.
  appendText(body, "\r\n");
  appendText(body, getBoundaryMarkerEnd());
  return body;
}

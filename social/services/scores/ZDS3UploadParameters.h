// ZDS3UploadParameters: the storage service's form upload of one score blob (element
// "blob_upload_parameters", nested in a high score): the bucket's upload URL (action) and the five
// form fields the server signed. It writes the multipart body byte for byte:
//   for key, AWSAccessKeyId, acl, policy, signature in that order:
//     "--" boundary CRLF, Content-Disposition: form-data; name="<field>" CRLF, CRLF, value, CRLF
//   "--" boundary CRLF, Content-Disposition: form-data; name="file"; filename="test.blob" CRLF,
//   Content-Type: "application/octet-stream" CRLF (quotes as written), CRLF, the blob, CRLF,
//   "--" boundary "--" with no line break after it.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "social/services/resources/ZDResource.h"

class ZDS3UploadParameters : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // The fixed boundary of every body.
  static std::string getMultiPartBoundary() { return "8b1b0390bf21a96d7f9b6d9ef5d3438ae3556eff"; }

  // The multipart body for the blob.
  ns::Data createS3HttpBodyForBlob(const ns::Data& blob) const;

  std::string getBoundaryMarkerStart() const;
  std::string getBoundaryMarkerEnd() const;
  std::string getHeaderSpacer() const { return "\r\n"; }
  // Appends one text field's part.
  void addParamToData(ns::Data& body, const std::string& boundary, const std::string& paramName,
                      const std::string& paramValue) const;

  const std::string& action() const { return action_; }
  void setAction(const std::string& text) { action_ = text; }
  const std::string& key() const { return key_; }
  void setKey(const std::string& text) { key_ = text; }
  const std::string& AWSAccessKeyId() const { return accessKeyId_; }
  void setAWSAccessKeyId(const std::string& text) { accessKeyId_ = text; }
  const std::string& acl() const { return acl_; }
  void setAcl(const std::string& text) { acl_ = text; }
  const std::string& policy() const { return policy_; }
  void setPolicy(const std::string& text) { policy_ = text; }
  const std::string& signature() const { return signature_; }
  void setSignature(const std::string& text) { signature_ = text; }

 private:
  std::string action_;
  std::string key_;
  std::string accessKeyId_;
  std::string acl_;
  std::string policy_;
  std::string signature_;
};

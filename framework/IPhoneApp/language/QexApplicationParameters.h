// QexApplicationParameters: the process's one application-parameters object. It carries the
// engine's VyrApplicationParameters block and adds the platform's directories: the bundle as home
// directory, the documents directory as the file-system prefix "fs:<dir>/" (the log file goes
// there), and the user's preferred language. The application object creates it; while it lives it
// is both VyrApplicationParameters::instance and QexApplicationParameters::GetInstance().
//
// Without a documents directory (none could be found or created) the prefix stays empty and the
// log path is "log.txt".
//
// Threads: main thread only.
#pragma once

#include <optional>

#include "engine/VyrCentral/objects/VyrObject.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/shell/VyrApplicationParameters.h"

class QexApplicationParameters : public VyrObject, public VyrApplicationParameters {
  VYR_RUNTIME_TYPE(QexApplicationParameters, VyrObject)

 public:
  // The log file's name, in the documents directory.
  static constexpr const char* kLogFileName = "log.txt";

  // Defaults of the block, then language, home directory, documents prefix and log path; creates
  // the documents directory when it is missing. Registers itself as the parameters instance.
  QexApplicationParameters();
  QexApplicationParameters(const QexApplicationParameters&) = delete;
  QexApplicationParameters& operator=(const QexApplicationParameters&) = delete;
  // Clears the instance pointers that name this object.
  ~QexApplicationParameters() override;

  // The live parameters object, or null.
  static QexApplicationParameters* GetInstance() { return instance_; }

  // The first of the user's preferred languages ("en" when there is none), as the platform reports
  // it now.
  static VyrString GetPreferredLanguage();

  // Creates every missing directory along `path` (new ones with mode 0700, plat::makeFolders). True
  // when all of them exist afterwards; false, with a log line saying why, when one can be neither
  // found nor created.
  static bool MakeDirectory(const VyrString& path);

  // The preferred language taken at construction.
  const VyrString& GetLanguage() const { return preferred_language_; }
  // The bundle's path; empty when it is unknown.
  const VyrString& GetHomeDirectory() const { return home_directory_; }
  // "fs:" + documents directory + "/", or empty without a documents directory.
  const VyrString& GetDocumentsPrefix() const { return documents_prefix_; }

 private:
  static QexApplicationParameters* instance_;

  VyrString home_directory_;
  VyrString documents_prefix_;
  VyrString preferred_language_;
};

// The application bundle's path, or nothing when it is unknown.
std::optional<VyrString> CTHomeDirectory();
// The user's documents directory, created when missing; nothing when it can be neither found nor
// created.
std::optional<VyrString> CTDocumentDirectory();

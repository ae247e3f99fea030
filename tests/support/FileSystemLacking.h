// Test support: makes this process, and whatever it runs, meet the file systems a documents folder
// on a removable disk may be on: the calls such a file system lacks answer as it does, whatever disk
// the files are really on. A seccomp filter (kept across exec, never lifted) gives the answers:
// - no RENAME_NOREPLACE: renameat2 with flags answers EINVAL (FUSE's answer; plain renames work);
// - no hard links: link and linkat answer `linkError` (EPERM from exFAT and FAT through FUSE, ENOSYS
//   from a FUSE file system without the operation);
// - no permission bits: chmod, fchmod and fchmodat answer `modeError` (ENOSYS from FAT through FUSE,
//   or EPERM).
// exFAT through FUSE lacks the first two, FAT through FUSE all three.
#pragma once

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <vector>

namespace test_support {

struct FileSystemLacks {
  bool noReplaceRename = false;
  int linkError = 0;  // 0: hard links work
  int modeError = 0;  // 0: permission bits work
};

#if defined(__x86_64__)
inline constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#endif

// Installs the filter in this process for good. False when the kernel refuses it.
inline bool lackAsFileSystem(const FileSystemLacks& lacks) {
  std::vector<sock_filter> program;
  const auto statement = [&](unsigned short code, unsigned value) {
    program.push_back(BPF_STMT(code, value));
  };
  // Answers `error` to the call numbered `number`: a comparison that skips the answer when it differs.
  const auto answer = [&](long number, int error) {
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1));
    statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA));
  };
  statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
  program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0));
  statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
  if (lacks.linkError != 0) {
#ifdef __NR_link
    answer(__NR_link, lacks.linkError);
#endif
    answer(__NR_linkat, lacks.linkError);
  }
  if (lacks.modeError != 0) {
#ifdef __NR_chmod
    answer(__NR_chmod, lacks.modeError);
#endif
    answer(__NR_fchmod, lacks.modeError);
    answer(__NR_fchmodat, lacks.modeError);
  }
  if (lacks.noReplaceRename) {
    // renameat2 with any flag (its fifth argument, low word): EINVAL; without, it goes through.
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 4));
    statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4]));
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1));
    statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL);
  }
  statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Runs `work` in a child process (fork) lacking what `lacks` says; the child leaves with work's
// result as its exit status, running none of the parent's destructors or test hooks. The status, or
// -1 when the filter could not be installed or the child did not exit.
inline int runLacking(const FileSystemLacks& lacks, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(lackAsFileSystem(lacks) ? work() : 255);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

}  // namespace test_support

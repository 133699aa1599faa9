// Saves in shared folders, by throw-away users made for the test (useradd,
// removed after): a victim, a hostile second user and a member of the
// victim's group. Each save runs in a child process as its user; the set-up
// is done as root. Without root, or where the system lacks what a case needs
// (the kernel's link protection, setfacl, loop devices), a case is skipped
// with its reason.
#include "cogcalc/core/results_log.h"

#include "common/errors/exceptions.h"
#include "common/files/file_writer.h"
#include "tests/common/child_process.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using cogcalc::LogSections;
using cogcalc::ResultCaptions;
using common::testing::ReadBytes;
using common::testing::RunInChild;
using common::testing::TempFolder;
using common::testing::WriteBytes;

struct User {
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The throw-away users and the group that the victim and the member share.
struct Users {
    std::string group;
    gid_t groupId = 0;
    User victim, other, member;
};

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool Has(const char* tool) {
    return Run(std::string("command -v ") + tool);
}

// useradd gives up while another holds the password file's lock (tests
// running side by side): a few more tries.
bool Retried(const std::string& command) {
    for (int attempt = 0; attempt < 5; ++attempt)
        if (Run(command))
            return true;
    return false;
}

std::optional<User> MakeUser(const std::string& name, const std::string& group) {
    if (!Retried("useradd -M -N -s /usr/sbin/nologin -d /nonexistent " +
                 (group.empty() ? std::string() : "-G " + group + " ") + name))
        return std::nullopt;
    const passwd* entry = ::getpwnam(name.c_str());
    if (entry == nullptr)
        return std::nullopt;
    return User{name, entry->pw_uid, entry->pw_gid};
}

std::string ReadSysctl(const char* name) {
    std::ifstream in(std::string("/proc/sys/fs/") + name);
    std::string value;
    in >> value;
    return value;
}

// Captions of a save, a mark telling whose it was.
ResultCaptions Captions(char mark, int lines = 20) {
    std::string many;
    for (int i = 0; i < lines; ++i)
        many += std::string(60, mark) + "\n";
    return {"T = (" + std::string(1, mark) + ")", many, many, many};
}

std::string LogOf(const ResultCaptions& captions) {
    TempFolder dir;
    const std::string here = fs::current_path().string();
    fs::current_path(dir.Path());
    cogcalc::SaveResultsLog(LogSections{}, captions, "log.dat");
    fs::current_path(here);
    return ReadBytes(dir / "log.dat");
}

std::string Told(const std::function<void()>& save) {
    try {
        save();
        return "saved";
    } catch (const common::EInOutError& e) {
        return std::to_string(e.code()) + " " + e.what();
    }
}

// Runs body as user, in folder, in a child process; its text comes back.
std::string As(const User& user, const std::string& folder,
               const std::function<std::string()>& body) {
    const common::testing::ChildEnd end = RunInChild([&]() -> std::string {
        if (::initgroups(user.name.c_str(), user.gid) != 0 ||
            ::setresgid(user.gid, user.gid, user.gid) != 0 ||
            ::setresuid(user.uid, user.uid, user.uid) != 0)
            return "cannot become " + user.name;
        ::umask(022);
        if (::chdir(folder.c_str()) != 0)
            return "cannot enter " + folder;
        return body();
    });
    if (end.signal != 0)
        return "killed by signal " + std::to_string(end.signal);
    return end.text;
}

std::string SaveAs(const User& user, const std::string& folder, const ResultCaptions& captions,
                   const std::string& logName = "log.dat") {
    return As(user, folder, [&] {
        return Told([&] { cogcalc::SaveResultsLog(LogSections{}, captions, logName); });
    });
}

void Own(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    if (::lchown(path.c_str(), uid, gid) != 0 ||
        (!fs::is_symlink(path) && ::chmod(path.c_str(), mode) != 0))
        throw std::runtime_error("cannot set the owner of " + path);
}

std::string MakeFolder(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    fs::create_directories(path);
    Own(path, uid, gid, mode);
    return path;
}

std::string Attribute(const std::string& path, const char* name) {
    char value[512];
    const ssize_t n = ::lgetxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(n));
}

// What a case checks, as a list of what went wrong ("" when nothing did).
class Problems {
  public:
    template <class A, class B> void Expect(const A& got, const B& wanted, const char* what) {
        if (!(got == wanted))
            out_ << what << ": got " << Shown(got) << ", wanted " << Shown(wanted) << "\n";
    }
    void Check(bool ok, const char* what) {
        if (!ok)
            out_ << what << "\n";
    }
    std::string Text() const { return out_.str(); }

  private:
    // Whole file contents would bury the rest.
    template <class T> static std::string Shown(const T& value) {
        std::ostringstream text;
        text << value;
        const std::string shown = text.str();
        return shown.size() <= 120 ? "\"" + shown + "\""
                                   : "\"" + shown.substr(0, 60) + "...\" (" +
                                         std::to_string(shown.size()) + " bytes)";
    }

    std::ostringstream out_;
};

struct Scene {
    const Users& users;
    std::string root; // root-owned, 0755
};

const std::string kOld = "the old log, whole\r\n";

struct SharedCase {
    const char* name;
    // A reason to skip on this system, or "".
    std::function<std::string()> unmet;
    std::function<std::string(const Scene&)> run;
};

std::string NeedsProtectedSymlinks() {
    return ReadSysctl("protected_symlinks") == "1"
               ? ""
               : "the kernel does not protect links in sticky folders (fs.protected_symlinks=0)";
}

std::string Always() {
    return "";
}

// Another user's link as the work file or the log: the kernel refuses to
// follow it for the victim, and the file it leads to keeps its contents.
std::string PlantedLink(const Scene& s, const char* planted) {
    const Users& u = s.users;
    const std::string shared = MakeFolder(s.root + "/shared", 0, 0, 01777);
    const std::string home = MakeFolder(s.root + "/victim", u.victim.uid, u.victim.gid, 0700);
    WriteBytes(home + "/precious.txt", "precious");
    Own(home + "/precious.txt", u.victim.uid, u.victim.gid, 0600);
    fs::create_symlink(home + "/precious.txt", shared + "/" + planted);
    Own(shared + "/" + planted, u.other.uid, u.other.gid, 0777);
    Problems p;
    p.Expect(SaveAs(u.victim, shared, Captions('v')), "5 File access denied", "the save");
    p.Expect(ReadBytes(home + "/precious.txt"), "precious", "the file the link leads to");
    p.Check(!fs::exists(shared + "/.temp.tmp.zamek"), "a lock file is left");
    return p.Text();
}

// Another user's FIFO as the work file, with that user reading it: refused,
// named, and nothing of the victim's log reaches the reader.
std::string PlantedFifo(const Scene& s) {
    const Users& u = s.users;
    const std::string shared = MakeFolder(s.root + "/shared", 0, 0, 01777);
    const std::string fifo = shared + "/temp.tmp";
    if (::mkfifo(fifo.c_str(), 0666) != 0)
        return "mkfifo failed";
    Own(fifo, u.other.uid, u.other.gid, 0666);
    WriteBytes(shared + "/log.dat", kOld);
    Own(shared + "/log.dat", u.victim.uid, u.victim.gid, 0644);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    Problems p;
    p.Expect(SaveAs(u.victim, shared, Captions('v')),
             "5 Soubor temp.tmp není obyčejný soubor (je to roura, zásuvka nebo zařízení); "
             "ukládání ho nepoužije.",
             "the save");
    char byte;
    p.Check(::read(reader, &byte, 1) <= 0, "the FIFO's reader got bytes of the save");
    ::close(reader);
    p.Expect(ReadBytes(shared + "/log.dat"), kOld, "the log");
    return p.Text();
}

// The work file that is the log: refused before either is touched.
std::string WorkFileIsTheLog(const Scene& s, bool hard) {
    const Users& u = s.users;
    const std::string own = MakeFolder(s.root + "/own", u.victim.uid, u.victim.gid, 0755);
    WriteBytes(own + "/log.dat", kOld);
    Own(own + "/log.dat", u.victim.uid, u.victim.gid, 0644);
    if (hard)
        fs::create_hard_link(own + "/log.dat", own + "/temp.tmp");
    else
        fs::create_symlink("log.dat", own + "/temp.tmp");
    Own(own + "/temp.tmp", u.victim.uid, u.victim.gid, 0644);
    Problems p;
    p.Expect(SaveAs(u.victim, own, Captions('v')), "32 I/O error 32", "the save");
    p.Expect(ReadBytes(own + "/log.dat"), kOld, "the log");
    return p.Text();
}

// A setgid group folder: every member can save after another, even after a
// work file left by an old umask (0644), and the work file stays writable
// for the group.
std::string GroupFolder(const Scene& s) {
    const Users& u = s.users;
    const std::string lab = MakeFolder(s.root + "/lab", 0, u.groupId, 02775);
    Problems p;
    p.Expect(SaveAs(u.victim, lab, Captions('v'), "victim.log"), "saved", "the first save");
    struct stat work {};
    p.Check(::stat((lab + "/temp.tmp").c_str(), &work) == 0 && (work.st_mode & S_IWGRP) != 0 &&
                work.st_gid == u.groupId,
            "the first work file is not the group's to write");
    ::chmod((lab + "/temp.tmp").c_str(), 0644); // as an older save left it
    p.Expect(SaveAs(u.member, lab, Captions('m'), "member.log"), "saved", "the member's save");
    p.Expect(ReadBytes(lab + "/member.log"), LogOf(Captions('m')), "the member's log");
    ::chmod((lab + "/temp.tmp").c_str(), 0600); // nobody else may even read it
    p.Expect(SaveAs(u.victim, lab, Captions('w'), "victim.log"), "saved", "the victim's next save");
    p.Expect(ReadBytes(lab + "/victim.log"), LogOf(Captions('w')), "the victim's log");
    return p.Text();
}

// Two members saving at once, each round starting from a work file that
// neither may write (root's, 0644): whoever replaces it, both logs come out
// whole, each its own.
std::string GroupFolderAtOnce(const Scene& s) {
    const Users& u = s.users;
    const std::string lab = MakeFolder(s.root + "/lab", 0, u.groupId, 02775);
    const ResultCaptions a = Captions('a', 200);
    const ResultCaptions b = Captions('b', 200);
    const std::string logA = LogOf(a);
    const std::string logB = LogOf(b);
    const auto saver = [&lab](const User& user, const ResultCaptions& captions, const char* log) {
        return [&lab, &user, &captions, log]() -> std::string {
            return As(user, lab, [&] {
                return Told([&] { cogcalc::SaveResultsLog(LogSections{}, captions, log); });
            });
        };
    };
    Problems p;
    for (int round = 0; round < 20 && p.Text().empty(); ++round) {
        WriteBytes(lab + "/temp.tmp", "left by root\r\n");
        Own(lab + "/temp.tmp", 0, 0, 0644);
        int endA = -1;
        int endB = -1;
        const pid_t pidA = common::testing::StartChild(saver(u.victim, a, "a.log"), endA);
        const pid_t pidB = common::testing::StartChild(saver(u.member, b, "b.log"), endB);
        p.Expect(common::testing::WaitForChild(pidA, endA).text, "saved", "one member's save");
        p.Expect(common::testing::WaitForChild(pidB, endB).text, "saved", "the other's save");
        p.Expect(ReadBytes(lab + "/a.log"), logA, "one member's log");
        p.Expect(ReadBytes(lab + "/b.log"), logB, "the other's log");
    }
    return p.Text();
}

std::string NeedsAclTools() {
    return Has("setfacl") ? "" : "setfacl is missing (package acl)";
}

// An ACL entry, a user. attribute and a group the saver does not belong
// to: all kept, with the exact mode.
std::string CarriedAttributes(const Scene& s) {
    const Users& u = s.users;
    const std::string own = MakeFolder(s.root + "/own", u.victim.uid, u.victim.gid, 0755);
    const std::string log = own + "/log.dat";
    const std::string foreign = own + "/foreign.dat";
    WriteBytes(log, kOld);
    Own(log, u.victim.uid, u.victim.gid, 0640);
    if (!Run("setfacl -m u:" + u.other.name + ":r '" + log + "'") ||
        ::lsetxattr(log.c_str(), "user.note", "kept", 4, 0) != 0)
        return "SKIP: this file system takes no ACL or user. attribute here";
    WriteBytes(foreign, kOld);
    Own(foreign, u.victim.uid, 0, 0640); // root's group: the victim is no member
    const std::string acl = Attribute(log, "system.posix_acl_access");
    struct stat before {};
    ::stat(log.c_str(), &before);

    Problems p;
    p.Expect(SaveAs(u.victim, own, Captions('v')), "saved", "the save");
    p.Expect(SaveAs(u.victim, own, Captions('v'), "foreign.dat"), "saved", "the foreign save");
    struct stat after {};
    ::stat(log.c_str(), &after);
    p.Expect(ReadBytes(log), LogOf(Captions('v')), "the log");
    p.Expect(Attribute(log, "system.posix_acl_access"), acl, "the ACL");
    p.Expect(Attribute(log, "user.note"), "kept", "the user. attribute");
    p.Expect(after.st_mode & 07777, 0640u, "the mode");
    p.Check(after.st_ino != before.st_ino, "not written beside the old file");
    struct stat foreignAfter {};
    ::stat(foreign.c_str(), &foreignAfter);
    p.Expect(foreignAfter.st_gid, 0u, "the foreign group");
    p.Expect(foreignAfter.st_mode & 07777, 0640u, "the foreign file's mode");
    p.Expect(ReadBytes(foreign), LogOf(Captions('v')), "the foreign file");
    return p.Text();
}

std::string NeedsLoopDevices() {
    if (!Has("mkfs.ext2") || !Has("mount"))
        return "mkfs.ext2 or mount is missing";
    return fs::exists("/dev/loop-control") ? "" : "no loop devices (/dev/loop-control)";
}

// A hard-linked log on a small ext2, which reserves no room (no fallocate),
// filled to its last blocks: the save says "Disk full" and the old log is
// whole, byte for byte.
std::string FullExt2(const Scene& s) {
    const Users& u = s.users;
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "SKIP: no mount namespace of our own (" + std::string(std::strerror(errno)) + ")";
    const std::string image = s.root + "/disk.img";
    const std::string disk = MakeFolder(s.root + "/disk", 0, 0, 0755);
    if (!Run("truncate -s 2M '" + image + "' && mkfs.ext2 -q -F -m 0 -b 1024 '" + image + "'") ||
        !Run("mount -o loop '" + image + "' '" + disk + "'"))
        return "SKIP: cannot make or mount a loop file system";
    Own(disk, u.victim.uid, u.victim.gid, 0755);
    const std::string own = MakeFolder(s.root + "/own", u.victim.uid, u.victim.gid, 0755);
    std::string old;
    for (int i = 0; i < 300; ++i)
        old += "old line " + std::to_string(i) + "\r\n";
    WriteBytes(disk + "/log.dat", old);
    Own(disk + "/log.dat", u.victim.uid, u.victim.gid, 0644);
    fs::create_hard_link(disk + "/log.dat", disk + "/second-name.dat");
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(1024, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
    }
    Problems p;
    p.Expect(SaveAs(u.victim, own, Captions('v', 200), disk + "/log.dat"), "101 Disk full",
             "the save");
    p.Expect(ReadBytes(disk + "/log.dat"), old, "the log");
    Run("umount '" + disk + "'");
    return p.Text();
}

// A file size limit below the new log: an error, not a kill, and the old log
// (hard-linked, so written in place) is whole.
std::string SizeLimit(const Scene& s) {
    const Users& u = s.users;
    const std::string own = MakeFolder(s.root + "/own", u.victim.uid, u.victim.gid, 0755);
    WriteBytes(own + "/log.dat", kOld);
    Own(own + "/log.dat", u.victim.uid, u.victim.gid, 0644);
    fs::create_hard_link(own + "/log.dat", own + "/second-name.dat");
    const std::string bigger(20000, 'n');
    Problems p;
    p.Expect(As(u.victim, own,
                [&] {
                    const rlimit limit{8192, 8192};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                    std::signal(SIGXFSZ, SIG_IGN); // as the programs do at their start
                    return Told([&] {
                               cogcalc::SaveResultsLog(LogSections{}, Captions('v', 200),
                                                       "log.dat");
                           }) +
                           " / " + Told([&] { common::WriteWholeFile("log.dat", bigger); });
                }),
             "27 I/O error 27 / 27 I/O error 27", "the saves");
    p.Expect(ReadBytes(own + "/log.dat"), kOld, "the log");
    return p.Text();
}

// The folder's flush fails after the rename: the save cannot say the new
// log is on disk, so it fails.
std::string FolderFlushFails(const Scene& s) {
    const Users& u = s.users;
    const std::string own = MakeFolder(s.root + "/own", u.victim.uid, u.victim.gid, 0755);
    Problems p;
    p.Expect(As(u.victim, own,
                [] {
                    common::SetSystemFlush([](int fd) {
                        struct stat st {};
                        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
                            return errno = EIO, -1;
                        return ::fsync(fd);
                    });
                    return Told(
                        [] { cogcalc::SaveResultsLog(LogSections{}, Captions('v'), "log.dat"); });
                }),
             "31 I/O error 31", "the save");
    return p.Text();
}

const SharedCase kCases[] = {
    {"StickyFolderPlantedWorkFileLink", &NeedsProtectedSymlinks,
     [](const Scene& s) { return PlantedLink(s, "temp.tmp"); }},
    {"StickyFolderPlantedLogLink", &NeedsProtectedSymlinks,
     [](const Scene& s) { return PlantedLink(s, "log.dat"); }},
    {"StickyFolderPlantedFifo", &Always, &PlantedFifo},
    {"WorkFileHardLinkedToTheLog", &Always,
     [](const Scene& s) { return WorkFileIsTheLog(s, true); }},
    {"WorkFileSymlinkedToTheLog", &Always,
     [](const Scene& s) { return WorkFileIsTheLog(s, false); }},
    {"SetgidGroupFolder", &Always, &GroupFolder},
    {"SetgidGroupFolderTwoMembersAtOnce", &Always, &GroupFolderAtOnce},
    {"AclAttributeAndForeignGroup", &NeedsAclTools, &CarriedAttributes},
    {"Ext2FilledToItsLastBlocks", &NeedsLoopDevices, &FullExt2},
    {"FileSizeLimit", &Always, &SizeLimit},
    {"FolderFlushFails", &Always, &FolderFlushFails},
};

// The users are made once for the whole table: useradd takes far longer
// than any case.
class ThrowawayUsers {
  public:
    ThrowawayUsers() {
        const std::string tag = std::to_string(::getpid() % 100000);
        users_.group = "mclab" + tag;
        if (!Retried("groupadd " + users_.group))
            return;
        users_.groupId = ::getgrnam(users_.group.c_str())->gr_gid;
        const auto victim = MakeUser("mcvictim" + tag, users_.group);
        const auto other = MakeUser("mcother" + tag, "");
        const auto member = MakeUser("mcmember" + tag, users_.group);
        if (victim && other && member) {
            users_.victim = *victim;
            users_.other = *other;
            users_.member = *member;
            ready_ = true;
        }
    }
    ~ThrowawayUsers() {
        for (const User* user : {&users_.victim, &users_.other, &users_.member})
            if (!user->name.empty())
                Retried("userdel " + user->name);
        Retried("groupdel " + users_.group);
    }
    ThrowawayUsers(const ThrowawayUsers&) = delete;
    ThrowawayUsers& operator=(const ThrowawayUsers&) = delete;

    bool Ready() const { return ready_; }
    const Users& Get() const { return users_; }

  private:
    Users users_;
    bool ready_ = false;
};

TEST(SharedFolders, NoSaveGoesWhereItMustNotAndNoOldFileIsLost) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: throw-away users, other owners and mounts";
    if (!Has("useradd"))
        GTEST_SKIP() << "useradd is missing";
    const ThrowawayUsers users;
    if (!users.Ready())
        GTEST_SKIP() << "useradd or groupadd could not make the throw-away users";
    int ran = 0;
    for (const SharedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        if (const std::string unmet = c.unmet(); !unmet.empty()) {
            std::printf("[ skipped  ] %s: %s\n", c.name, unmet.c_str());
            continue;
        }
        TempFolder dir;
        ::chmod(dir.Path().c_str(), 0755);
        const Scene scene{users.Get(), dir.Path()};
        // In a child of its own: a mount namespace, a limit or a hook dies with it.
        const common::testing::ChildEnd end = RunInChild([&] { return c.run(scene); });
        if (end.text.rfind("SKIP: ", 0) == 0) {
            std::printf("[ skipped  ] %s: %s\n", c.name, end.text.substr(6).c_str());
            continue;
        }
        ++ran;
        EXPECT_EQ(end.exitCode, 0);
        EXPECT_EQ(end.text, "");
    }
    EXPECT_GT(ran, 0);
}

} // namespace

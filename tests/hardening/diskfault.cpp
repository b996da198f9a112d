/*
 * Sets up one of four write failures around a target file's folder, so that a test can check how a
 * writer copes and what it leaves behind. arm() first saves the target's bytes, then makes the
 * fault, then records the folder's contents. changes() compares the folder and the target against
 * those records, so it must run while the fault is still in place. disarm(), which the destructor
 * also calls, gives back the dropped capabilities, the folder's permissions, the mount or the size
 * limit. A removed folder or a folder made in place of the file is left as it is.
 */
#include "diskfault.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Kept small so the filler fills it in a few writes: 65536 bytes is at most 16 blocks of 4096.
constexpr int kTmpfsBytes = 64 * 1024;

// This thread's capabilities (the kernel keeps them per thread).
bool capabilities(quint32 effective[2], bool set) {
    // Version 3 holds capabilities in two 32-bit words (0–31 in data[0], 32–63 in data[1]), and
    // pid 0 means the calling thread. Only the effective sets are read or written; permitted and
    // inheritable are written back as capget returned them.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    if (!set) {
        effective[0] = data[0].effective;
        effective[1] = data[1].effective;
        return true;
    }
    data[0].effective = effective[0];
    data[1].effective = effective[1];
    return syscall(SYS_capset, &header, data) == 0;
}

// Reads errno, so call it straight after the failing call, before anything else can overwrite it.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString DiskFault::name(Kind kind) {
    switch (kind) {
    case ReadOnlyFolder:
        return QStringLiteral("read-only folder");
    case MissingFolder:
        return QStringLiteral("missing folder");
    case DiskFull:
        return QStringLiteral("full disk");
    case FileIsFolder:
        return QStringLiteral("folder in place of the file");
    }
    return {};
}

DiskFault::DiskFault(Kind kind, const QString &target)
    : m_kind(kind), m_target(target), m_folder(QFileInfo(target).absolutePath()) {}

DiskFault::~DiskFault() {
    disarm();
}

// Full paths under the folder, recursively and including hidden entries, sorted so the order of
// the walk does not matter.
QStringList DiskFault::listing() const {
    QStringList names;
    QDirIterator it(m_folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The engine's profile comes and goes on its own.
        if (!path.startsWith(m_folder + QStringLiteral("/Cache"))) names << path;
    }
    names.sort();
    return names;
}

bool DiskFault::arm(QString *error) {
    const auto fail = [error](const QString &why) {
        *error = why;
        return false;
    };
    // Read before the fault: MissingFolder and FileIsFolder destroy the file, and the tmpfs mount
    // hides it.
    QFile previous(m_target);
    m_targetExisted = QFileInfo(m_target).isFile();
    if (m_targetExisted && previous.open(QIODevice::ReadOnly)) m_before = previous.readAll();
    previous.close();

    switch (m_kind) {
    case ReadOnlyFolder: {
        if (!QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                 QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::ExeOther))
            return fail(QStringLiteral("cannot make %1 read-only").arg(m_folder));
        if (!capabilities(m_savedCaps, false))
            return fail(QStringLiteral("capget: ") + systemError());
        // All three bits are below 32, so only word 0 changes. Permitted stays whole, which lets
        // disarm() raise them again.
        quint32 reduced[2] = {m_savedCaps[0] & ~(1u << CAP_DAC_OVERRIDE) &
                                  ~(1u << CAP_DAC_READ_SEARCH) & ~(1u << CAP_FOWNER),
                              m_savedCaps[1]};
        if (!capabilities(reduced, true)) return fail(QStringLiteral("capset: ") + systemError());
        m_technique = QStringLiteral("mode 0555, without CAP_DAC_OVERRIDE in this thread");
        break;
    }
    case MissingFolder:
        if (!QDir(m_folder).removeRecursively())
            return fail(QStringLiteral("cannot remove %1").arg(m_folder));
        m_technique = QStringLiteral("folder removed");
        break;
    case DiskFull: {
        const QByteArray folder = QFile::encodeName(m_folder);
        const QByteArray options = "size=" + QByteArray::number(kTmpfsBytes);
        // Mounting over the folder hides what it held, so the target is rewritten into the mount
        // from m_before.
        if (mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                  options.constData()) == 0) {
            m_mounted = true;
            m_technique = QStringLiteral("tmpfs of %1 KiB, filled").arg(kTmpfsBytes / 1024);
            // The file as it was, then nothing left beside it.
            if (m_targetExisted) {
                QFile copy(m_target);
                if (!copy.open(QIODevice::WriteOnly) || copy.write(m_before) != m_before.size())
                    return fail(QStringLiteral("cannot lay out %1").arg(m_target));
            }
            QFile filler(m_folder + QStringLiteral("/filler"));
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return fail(QStringLiteral("cannot create the filler"));
            const QByteArray block(4096, 'x');
            // Stops when write() returns 0 or -1, i.e. when the tmpfs is full. Unbuffered makes
            // each block reach the file system at once.
            while (filler.write(block) > 0) {
            }
        } else {
            // No mount allowed here: a file may not grow at all instead.
            const QString refused = systemError();
            getrlimit(RLIMIT_FSIZE, &m_savedLimit);
            // With a limit of 0, growing a file raises SIGXFSZ, which would kill the process;
            // ignored, the write fails with EFBIG instead. The hard limit is kept so disarm() can
            // restore the soft one.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit none{0, m_savedLimit.rlim_max};
            if (setrlimit(RLIMIT_FSIZE, &none) != 0)
                return fail(QStringLiteral("setrlimit: ") + systemError());
            m_limited = true;
            m_technique = QStringLiteral("file size limit 0 (no tmpfs: %1)").arg(refused);
        }
        break;
    }
    case FileIsFolder:
        QFile::remove(m_target);
        // The file is removed first so the folder can take its name; the folder inside means a
        // plain rmdir of it fails.
        if (!QDir().mkpath(m_target + QStringLiteral("/inside")))
            return fail(QStringLiteral("cannot make the folder %1").arg(m_target));
        m_technique = QStringLiteral("a folder with a folder in it");
        break;
    }
    m_armed = true;
    // Taken after the fault, so what the fault itself made (the filler) is not reported as left
    // behind.
    m_listing = listing();
    return true;
}

QStringList DiskFault::changes() const {
    QStringList found;
    // The folder is gone, so there is no listing to compare; its reappearance is the only change.
    if (m_kind == MissingFolder) {
        if (QFileInfo::exists(m_folder)) found << QStringLiteral("the folder was made again");
        return found;
    }
    const QStringList now = listing();
    for (const QString &path : now) {
        if (!m_listing.contains(path)) found << QStringLiteral("left behind: ") + path;
    }
    for (const QString &path : m_listing) {
        if (!now.contains(path)) found << QStringLiteral("gone: ") + path;
    }
    if (m_kind == FileIsFolder) {
        if (!QFileInfo(m_target).isDir()) found << QStringLiteral("the folder was replaced");
    } else if (m_targetExisted) {
        QFile file(m_target);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != m_before)
            found << QStringLiteral("the previous file changed");
    }
    return found;
}

void DiskFault::disarm() {
    // Makes a second call, e.g. from the destructor after an explicit disarm(), do nothing.
    if (!m_armed) return;
    m_armed = false;
    switch (m_kind) {
    case ReadOnlyFolder:
        capabilities(m_savedCaps, true);
        // Leaves the folder at 0700, not at its earlier mode.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        break;
    case DiskFull:
        // A lazy unmount detaches even while files inside are open, uncovering the folder's own
        // contents again.
        if (m_mounted) umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        if (m_limited) setrlimit(RLIMIT_FSIZE, &m_savedLimit);
        break;
    case MissingFolder:
    case FileIsFolder:
        break;
    }
}

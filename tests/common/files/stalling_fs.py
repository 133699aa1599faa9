#!/usr/bin/python3
"""A file system that stops answering on demand, as a network or FUSE disk does.

    stalling_fs.py MOUNTPOINT -f        (environment: STALL_BACKING, STALL_FLAG)

Every name under MOUNTPOINT is the same name under STALL_BACKING. While the
file STALL_FLAG exists, open, create and write wait until it is removed;
the rest answers at once, so the folder can still be looked at.
"""
import errno
import os
import time

import fuse

fuse.fuse_python_api = (0, 2)

BACKING = os.environ["STALL_BACKING"]
FLAG = os.environ["STALL_FLAG"]


def stall():
    while os.path.exists(FLAG):
        time.sleep(0.05)


def real(path):
    return BACKING + path


class StallingFs(fuse.Fuse):
    def getattr(self, path):
        return os.lstat(real(path))

    def readdir(self, path, offset):
        for name in [".", ".."] + os.listdir(real(path)):
            yield fuse.Direntry(name)

    def readlink(self, path):
        return os.readlink(real(path))

    def statfs(self):
        return os.statvfs(BACKING)

    def access(self, path, mode):
        if not os.access(real(path), mode):
            return -errno.EACCES
        return 0

    def mknod(self, path, mode, dev):
        os.mknod(real(path), mode, dev)

    def mkdir(self, path, mode):
        os.mkdir(real(path), mode)

    def rmdir(self, path):
        os.rmdir(real(path))

    def unlink(self, path):
        os.unlink(real(path))

    def symlink(self, target, path):
        os.symlink(target, real(path))

    def link(self, target, path):
        os.link(real(target), real(path))

    def rename(self, old, new):
        os.rename(real(old), real(new))

    def chmod(self, path, mode):
        os.chmod(real(path), mode)

    def chown(self, path, user, group):
        os.chown(real(path), user, group)

    def truncate(self, path, size):
        os.truncate(real(path), size)

    def utimens(self, path, accessed, modified):
        os.utime(real(path), ns=(accessed.tv_sec * 10**9 + accessed.tv_nsec,
                                 modified.tv_sec * 10**9 + modified.tv_nsec))

    def open(self, path, flags):
        stall()
        os.close(os.open(real(path), flags & ~(os.O_CREAT | os.O_EXCL | os.O_TRUNC)))
        if flags & os.O_TRUNC:
            os.truncate(real(path), 0)
        return 0

    def create(self, path, flags, mode):
        stall()
        os.close(os.open(real(path), flags | os.O_CREAT, mode))
        return 0

    def read(self, path, size, offset):
        fd = os.open(real(path), os.O_RDONLY)
        try:
            return os.pread(fd, size, offset)
        finally:
            os.close(fd)

    def write(self, path, data, offset):
        stall()
        fd = os.open(real(path), os.O_WRONLY)
        try:
            return os.pwrite(fd, data, offset)
        finally:
            os.close(fd)

    def ftruncate(self, path, size):
        os.truncate(real(path), size)

    def fsync(self, path, datasync):
        return 0

    def flush(self, path):
        return 0

    def release(self, path, flags):
        return 0


if __name__ == "__main__":
    fs = StallingFs(version="%prog " + fuse.__version__, dash_s_do="setsingle")
    fs.parse(errex=1)
    fs.main()

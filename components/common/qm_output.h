/* An output file that appears at its target path only when it is complete.
 *
 * Everything is written to an unnamed file (O_TMPFILE) in the target's
 * folder; commit flushes it to disk, links it in under a temporary name and
 * renames that over the target. Until then the file has no name, so no way
 * of dying, SIGKILL and crashes included, leaves anything behind. Where the
 * folder's file system has no unnamed files, a named temporary file beside
 * the target takes its place, removed by abort and by the signal handler.
 * Either way an existing target is only replaced by a finished file. */
#ifndef QM_OUTPUT_H
#define QM_OUTPUT_H

/* FFmpeg's headers have no C++ guards of their own. */
#ifdef __cplusplus
extern "C" {
#endif

#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>

#include <libavformat/avio.h>

typedef struct qm_output {
    const char *path;     /* the target as the user gave it, for messages */
    char *target;         /* where the file goes: path, or what its symlink names */
    char *folder;         /* the target's folder */
    char *temp;           /* the named temporary file beside the target, if any */
    int unnamed;          /* fd is an O_TMPFILE file without a name */
    int fd;
    mode_t mode;          /* for the finished file: the old file's, or the usual */
    uint64_t position;    /* where the next write goes */
    uint64_t size;        /* bytes in the temporary file so far */
    int error;            /* first write error, as an FFmpeg error code */
    AVIOContext *io;
} qm_output;

/* Checks the target and creates the temporary file. Refuses a target that is
 * the input (by any name or link; input may be NULL), that exists but is
 * not a regular file, or that is reached through a symbolic link that
 * another user owns; links of the user's own are followed. Reports its own
 * errors; returns 0 or an error code. */
int qm_output_open(qm_output *out, const char *path, const struct stat *input);

/* As qm_output_open, for a file that is this user's alone: a symbolic link
 * at path is refused rather than followed, and the file is made with mode
 * 0600. With growing, the file is written where it can be read while it
 * grows, at "<path>.part", which must not exist yet; commit renames it. */
int qm_output_open_private(qm_output *out, const char *path, const struct stat *input, int growing);

/* Appends bytes at the current position. Returns 0 or an error code, which
 * has been reported and is also kept in out->error. */
int qm_output_write(qm_output *out, const void *data, size_t size);

/* Writes bytes at an absolute offset without moving the current position. */
int qm_output_write_at(qm_output *out, const void *data, size_t size, uint64_t offset);

/* Creates an AVIOContext that writes to and seeks in the temporary file, for
 * a muxer. It is owned by out and freed by commit or abort. */
int qm_output_open_avio(qm_output *out, AVIOContext **io);

/* Flushes the temporary file, gives it a name beside the target if it has
 * none, and renames it over the target, unless a symbolic link that another
 * user owns has come to stand there in the meantime. With sync the data reaches the disk
 * before the rename, and the folder after it, so that a crash cannot leave
 * an empty file in place of the old one. Returns 0 or an error code; on
 * failure no temporary file is left. */
int qm_output_commit(qm_output *out, int sync);

/* 0 makes qm_output_open use a named temporary file even where the file
 * system has unnamed ones; for tests of that path. */
extern int qm_output_use_unnamed;

/* Removes the temporary file. Safe to call at any time, also twice. */
void qm_output_abort(qm_output *out);

#ifdef __cplusplus
}
#endif

#endif

/*
 * Turns an error number into a phrase for the user: Chinese text for common file-system failures,
 * or the C library's own text for any other number.
 */
#include "text/SystemError.h"

#include <cerrno>
#include <cstring>

namespace chenglan {

std::string SystemErrorText(int err) {
    switch (err) {
        case ENOENT: return "文件或目录不存在";
        case EEXIST: return "文件已存在";
        case EISDIR: return "这是一个目录";
        case ENOTDIR: return "路径中有一项不是目录";
        // EACCES and EPERM share one phrase, as do the paired cases below.
        case EACCES:
        case EPERM: return "没有权限";
        case EROFS: return "文件系统只读";
        case ENOSPC:
        case EDQUOT: return "磁盘空间不足";
        case EIO: return "输入输出错误";
        case EMFILE:
        case ENFILE: return "打开的文件过多";
        default: return std::strerror(err);
    }
}

}  // namespace chenglan

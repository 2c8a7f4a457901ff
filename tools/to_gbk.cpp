// Build-time tool: converts a UTF-8 text file to GBK (for the data files read at run time).
// Usage: to_gbk INPUT OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>

#include "text/Gbk.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: to_gbk INPUT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "to_gbk: cannot open " << argv[1] << "\n";
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    chenglan::Converted gbk = chenglan::GbkFromUtf8(ss.str());
    if (!gbk.ok()) {
        std::cerr << "to_gbk: " << argv[1] << ": " << gbk.error << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << gbk.text;
    if (!out) {
        std::cerr << "to_gbk: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

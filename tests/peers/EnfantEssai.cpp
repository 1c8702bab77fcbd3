// A child for the process tests. It appends its words (each ended by a NUL byte, then a
// newline) to the file named by KT_ENFANT_FICHIER when set, then, with KT_ENFANT_BLOQUER
// set, waits for a signal forever (a program that outlives any deadline); else it exits
// with the code of KT_ENFANT_CODE (0 when unset).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (const char* fichier = std::getenv("KT_ENFANT_FICHIER"); fichier && *fichier) {
        if (FILE* f = std::fopen(fichier, "ab")) {
            for (int i = 1; i < argc; ++i) {
                std::fputs(argv[i], f);
                std::fputc('\0', f);
            }
            std::fputc('\n', f);
            std::fclose(f);
        }
    }
    if (std::getenv("KT_ENFANT_BLOQUER")) {
        for (;;)
            pause();
    }
    const char* code = std::getenv("KT_ENFANT_CODE");
    return code ? std::atoi(code) : 0;
}

/*
 * Checks state that belongs to the whole process: the application identifier, the exit code and
 * the lines sent to standard output. Each test returns at once when DansUnProcessusAPart answers
 * true, so its changes are made only where it answers false. The output test swaps descriptor 1
 * for a pipe, then for nothing, and puts it back after each write.
 */
#include "platform/system/ProcessusCourant.h"

#include "platform/system/SectionVersion.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(ProcessusCourant, IdentifiantApplication) {
    if (essais::DansUnProcessusAPart()) return; // the identifier is process-wide
    EXPECT_EQ(u"", plateforme::LireAppUserModelIDProcessus());
    EXPECT_EQ(plateforme::CheminExecutable(), plateforme::CalculerAppUserModelID());
    plateforme::EcrireAppUserModelIDProcessus(u"Korva.Console");
    EXPECT_EQ(u"Korva.Console", plateforme::LireAppUserModelIDProcessus());

    // 127 characters are taken as they are; from 128 on, the two ends are kept.
    const String limite(127, u'a');
    plateforme::EcrireAppUserModelIDProcessus(limite);
    EXPECT_EQ(limite, plateforme::LireAppUserModelIDProcessus());
    const String long_ = String(70, u'd') + String(60, u'm') + String(70, u'f');
    plateforme::EcrireAppUserModelIDProcessus(long_);
    // Of these 200 characters the first 63 and the last 64 remain, 127 in total, so the middle run
    // disappears completely.
    EXPECT_EQ(String(63, u'd') + String(64, u'f'), plateforme::LireAppUserModelIDProcessus());
}

TEST(ProcessusCourant, CodeEtSortieStandard) {
    if (essais::DansUnProcessusAPart()) return;
    EXPECT_EQ(0, plateforme::CodeSortieProcessus());
    plateforme::DefinirCodeSortieProcessus(3);
    EXPECT_EQ(3, plateforme::CodeSortieProcessus());
    plateforme::DefinirCodeSortieProcessus(0);

    int tube[2];
    ASSERT_EQ(0, pipe(tube));
    // Text still waiting in the stdio buffer could otherwise reach the pipe ahead of the tested
    // line.
    fflush(stdout);
    const int sauvegarde = dup(STDOUT_FILENO);
    dup2(tube[1], STDOUT_FILENO);
    // Descriptor 1 is now the sole write end. Once it is restored, read meets end of file instead
    // of blocking when nothing was written.
    close(tube[1]);
    const bool ecrit = plateforme::EcrireLigneSortieStandard(u"Échec - [E] é");
    dup2(sauvegarde, STDOUT_FILENO);
    close(sauvegarde);
    char tampon[64] = {};
    const ssize_t lus = read(tube[0], tampon, sizeof tampon - 1);
    close(tube[0]);
    EXPECT_TRUE(ecrit);
    // A failed read gives -1, which must not be used as a length.
    EXPECT_EQ("Échec - [E] é\n", std::string(tampon, lus > 0 ? lus : 0));

    // A closed output: refused, not raised.
    const int sauvegarde2 = dup(STDOUT_FILENO);
    close(STDOUT_FILENO);
    EXPECT_FALSE(plateforme::EcrireLigneSortieStandard(u"x"));
    dup2(sauvegarde2, STDOUT_FILENO);
    close(sauvegarde2);
}

#include "foundation/system/ExceptionSysteme.h"
#include "foundation/system/Hachage.h"
#include "foundation/system/KtPath.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/text/Hexa.h"
#include "platform/rtl/ErreursSysteme.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <memory>

TEST(KtPath, CombinerChemin) {
    struct Cas {
        const char16_t* Dossier;
        const char16_t* Nom;
        const char16_t* Attendu;
    };
    const Cas cas[] = {
        {u"/A", u"b.txt", u"/A/b.txt"},     {u"/A/", u"b.txt", u"/A/b.txt"},
        {u"/A/", u"/D/b.txt", u"/D/b.txt"}, // a name that is already absolute
        {u"", u"b.txt", u"b.txt"},          {u"A", u"", u"A/"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, KtPath::CombinerChemin(c.Dossier, c.Nom)) << plateforme::EnUtf8(c.Nom);

    char courant[PATH_MAX];
    ASSERT_NE(nullptr, getcwd(courant, sizeof courant));
    EXPECT_EQ(plateforme::DeUtf8(courant) + u"/x/z.txt",
              KtPath::CombinerChemin(u"x/./y", u"../z.txt", true));
    EXPECT_EQ(u"/a/c", KtPath::CombinerChemin(u"/a/b", u"../c", true));
    EXPECT_EQ(u"/a", KtPath::DossierDe(u"/a/b.txt"));
    EXPECT_EQ(u"", KtPath::DossierDe(u"b.txt"));
}

TEST(KtTickCount, DelaiVersTimeoutEtHorloge) {
    EXPECT_EQ(1500u, KtTickCount::DelaiVersTimeout(1500));
    EXPECT_EQ(KtTickCount::INFINITE, KtTickCount::DelaiVersTimeout(0));
    // Long delays wait as long as a wait can, never wrap to zero or to a short wait.
    EXPECT_EQ(KtTickCount::INFINITE - 1, KtTickCount::DelaiVersTimeout(int64_t{1} << 32));
    EXPECT_EQ(KtTickCount::INFINITE - 1, KtTickCount::DelaiVersTimeout((int64_t{1} << 32) + 5));
    EXPECT_EQ(KtTickCount::INFINITE - 1, KtTickCount::DelaiVersTimeout(KtTickCount::INFINITE));
    EXPECT_EQ(KtTickCount::INFINITE, KtTickCount::DelaiVersTimeout(-5));
    const uint64_t avant = KtTickCount::TickCount();
    EXPECT_GE(KtTickCount::TickCount(), avant);
}

TEST(ExceptionSysteme, MessageDeLaDerniereErreur) {
    plateforme::SetLastError(plateforme::ERROR_ACCESS_DENIED);
    std::unique_ptr<Exception> e(
        ExceptionSysteme::CreerExceptionDerniereErreur(RS_ErreurInterne_DSS, u"CreateFile"));
    EXPECT_EQ(u"Erreur interne (CreateFile, 0x00000005) : " +
                  plateforme::SysErrorMessage(plateforme::ERROR_ACCESS_DENIED),
              e->Message);
    plateforme::SetLastError(plateforme::ERROR_FILE_NOT_FOUND);
    EXPECT_THROW(ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, u"X"),
                 Exception);
}

TEST(Hachage, CondensatsDesChaines) {
    EXPECT_EQ(u"D41D8CD98F00B204E9800998ECF8427E",
              Hexa::OctetsEnHexa(Hachage::Md5Chaine(u""), true));
    // The UTF-8 bytes of the text: "é" is C3 A9.
    EXPECT_EQ(u"66DDCD97CFDEABB2F6FB8A999B4BC76F",
              Hexa::OctetsEnHexa(Hachage::Md5Chaine(u"é"), true));
    EXPECT_EQ(u"E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855",
              Hexa::OctetsEnHexa(Hachage::Sha256Chaine(u""), true));
    EXPECT_EQ(Hachage::Sha256Octets("\xC3\xA9", 2), Hachage::Sha256Chaine(u"é"));
}

// libxml2's messages reach our exceptions and never the standard error.
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

using namespace plateforme;

namespace {

// What the call writes to the standard error of the process, which goes to a file meanwhile.
std::string ErreurStandardDe(const std::function<void()>& AAppel) {
    const std::string chemin = essais::DossierEssai() + "/stderr.txt";
    const int fichier = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fichier, 0);
    const int sauvegarde = ::dup(STDERR_FILENO);
    ::dup2(fichier, STDERR_FILENO);
    AAppel();
    ::dup2(sauvegarde, STDERR_FILENO);
    ::close(sauvegarde);
    std::string texte;
    char tampon[4096];
    ::lseek(fichier, 0, SEEK_SET);
    for (ssize_t lu; (lu = ::read(fichier, tampon, sizeof tampon)) > 0;)
        texte.append(tampon, static_cast<size_t>(lu));
    ::close(fichier);
    return texte;
}

struct CasErreur {
    const char* Texte;
    const char16_t* Message; // the exception's, libxml2's text included (its last for a parse)
};

const CasErreur kDocuments[] = {
    {"<a><b></a>",
     u"Document XML incorrect (ligne 1, colonne 11) : Premature end of data in tag a line 1"},
    {"<a x='1' x='2'/>", u"Document XML incorrect (ligne 1, colonne 15) : Attribute x redefined"},
    {"<a>&inconnue;</a>",
     u"Document XML incorrect (ligne 1, colonne 14) : Entity 'inconnue' not defined"},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xc3\x28</a>",
     u"Document XML incorrect (ligne 1, colonne 42) : Input is not proper UTF-8, indicate "
     u"encoding !\nBytes: 0xC3 0x28 0x3C 0x2F"},
};

const CasErreur kXPaths[] = {
    {"machin(1)", u"Expression XPath incorrecte : machin(1) (Unregistered function)"},
    {"/a[", u"Expression XPath incorrecte : /a[ (Invalid expression)"},
    {"//z:b", u"Expression XPath incorrecte : //z:b (Undefined namespace prefix)"},
    {"1 +", u"Expression XPath incorrecte : 1 + (Invalid expression)"},
};

// Every case on the calling thread: the message of its exception, and nothing on stderr.
void VerifierSurCeThread() {
    for (const CasErreur& c : kDocuments) {
        String message;
        const std::string sortie = ErreurStandardDe([&] {
            message = essais::MessageDe<EDocumentXmlIncorrect>([&] {
                const std::string octets = c.Texte;
                NouveauDocumentXml()->ChargerOctets(TBytes(octets.begin(), octets.end()));
            });
        });
        EXPECT_EQ(c.Message, message) << c.Texte;
        EXPECT_EQ("", sortie) << c.Texte;
    }
    const Ref<IDocumentXml> doc = NouveauDocumentXml();
    doc->ChargerXml(u"<a><b x='1'/></a>");
    for (const CasErreur& c : kXPaths) {
        String message;
        const std::string sortie = ErreurStandardDe([&] {
            message = essais::MessageDe<EXPathIncorrect>(
                [&] { doc->SelectionnerNoeuds(DeUtf8(c.Texte)); });
        });
        EXPECT_EQ(c.Message, message) << c.Texte;
        EXPECT_EQ("", sortie) << c.Texte;
    }
}

} // namespace

TEST(DomXml, LesMessagesDeLibxmlVontALExceptionSansRienEcrire) {
    VerifierSurCeThread();
    // The handlers are the thread's: another thread is routed as well.
    std::thread(VerifierSurCeThread).join();
}

#include "sessions/identities/ExceptionsServiceASAuthentification.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The exception as a server writes it and the console reads it back: same class, and the
// class's text in place of what the server's message said, for both.
std::unique_ptr<Exception> AllerRetour(const Exception& AException) {
    TMemoryStream* flux = Creer<TMemoryStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    ExceptionSerialisable::EcrireException(formateur, AException);
    flux->SetPosition(0);
    std::unique_ptr<Exception> lue = ExceptionSerialisable::LireException(formateur);
    formateur->Free();
    return lue;
}

} // namespace

TEST(ExceptionsServiceASAuthentification, TextesALaCreationEtALaLecture) {
    ExceptionsServiceASAuthentification::Initialiser();
    EXPECT_EQ(u"Identifiant ou mot de passe incorrect", ESAEchecAuthentification(u"").Message);
    EXPECT_EQ(u"Compte suspendu", ESAEchecAuthentification(u"Compte suspendu").Message);
    EXPECT_EQ(u"Vos droits sont insuffisants.", ESANonAutorise(u"autre chose").Message);

    struct TCas {
        const char* Nom;
        std::unique_ptr<Exception> Envoyee;
        const char16_t* Lu;
    };
    // A server of another build may send either with any message, an empty one too.
    ESAEchecAuthentification vide(u"x");
    vide.Message.clear();
    ESANonAutorise autre(u"");
    autre.Message = u"Accès refusé";
    TCas cas[] = {
        {"échec sans message", std::make_unique<ESAEchecAuthentification>(vide),
         u"Identifiant ou mot de passe incorrect"},
        {"échec avec message", std::make_unique<ESAEchecAuthentification>(u"Compte suspendu"),
         u"Compte suspendu"},
        {"non autorisé", std::make_unique<ESANonAutorise>(autre), u"Vos droits sont insuffisants."},
    };
    for (const TCas& c : cas) {
        const std::unique_ptr<Exception> lue = AllerRetour(*c.Envoyee);
        ASSERT_NE(nullptr, lue.get()) << c.Nom;
        EXPECT_EQ(c.Envoyee->ClassType(), lue->ClassType()) << c.Nom;
        EXPECT_EQ(c.Lu, lue->Message) << c.Nom;
    }
}

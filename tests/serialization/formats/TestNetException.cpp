/*
 * Sends exceptions through a serialization channel and checks what the receiver rebuilds: the
 * exact class, the message, the attached result and the fields of the class. Most tests go through
 * Transmettre, which writes into one binary formatter and reads the bytes from another, then use
 * Comme to reach the concrete type. The table kClasses drives the loops on registration, round
 * trip and stop marker. Other tests fix the byte layout, the text form of an enumeration, and the
 * titles and messages derived from a cause, which need the fields to be set first.
 */
#include "serialization/formats/NetException.h"

#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formats/Erreur.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/serialization/formats/EssaisFormateurs.h"
#include "tests/serialization/formatters/OutilsBinaire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

using essais::TEssaiBinaire;

namespace {

// Sends the exception across a binary channel and gives what the other end rebuilt; the
// whole payload must have been read.
std::unique_ptr<Exception> Transmettre(const Exception& AException) {
    TEssaiBinaire envoi;
    ExceptionSerialisable::EcrireException(envoi.F(), AException);
    // The bytes are all that links the two ends, so a field can come back only if it was really
    // written and read.
    TEssaiBinaire reception(envoi.Octets());
    std::unique_ptr<Exception> lue = ExceptionSerialisable::LireException(reception.F());
    // Bytes left over would mean that writing and reading disagree on the fields. EXPECT is used
    // because the fatal ASSERT macros cannot stand in a function that returns a value.
    EXPECT_TRUE(reception.ToutLu());
    return lue;
}

// Throws when the object is not an E, which ends the test there instead of handing out a null
// reference. The reference is valid only while the unique_ptr passed in keeps its object.
template <class E>
E& Comme(const std::unique_ptr<Exception>& AException) {
    E* e = nullptr;
    if (!EssayerConvertirObjet(AException.get(), e)) throw std::logic_error("classe inattendue");
    return *e;
}

// Asks for the marker through the interface and not the class, so it also works on an exception
// known only by its base type. One that is not serialisable makes the cast to a reference throw.
bool ArretNecessaire(Exception& AException) {
    auto& e = dynamic_cast<EExceptionSerialisable&>(AException);
    return Supports<IArretCommunicationNecessaire>(static_cast<IFSTout*>(&e));
}

// Shared by the three loops below; a class of the family left out of this table is not checked by
// them.
const TClass kClasses[] = {
    EExceptionNet::ClassInfo(),
    EExceptionAbandonUtilisateur::ClassInfo(),
    EExceptionLectureStream::ClassInfo(),
    EExceptionLectureFichier::ClassInfo(),
    EExceptionFormatFichierInconnu::ClassInfo(),
    EExceptionFichierManquant::ClassInfo(),
    EExceptionAbandonLecture::ClassInfo(),
    EExceptionAbandonLectureVersionUlterieure::ClassInfo(),
    EExceptionAbandonEcriture::ClassInfo(),
    EExceptionEcritureFichier::ClassInfo(),
    EExceptionEcritureFichierPhysique::ClassInfo(),
    EExceptionEcritureDisqueNonPret::ClassInfo(),
    EExceptionVerrouillageFichier::ClassInfo(),
    EExceptionControlePostLecture::ClassInfo(),
    EExceptionControlePreEcriture::ClassInfo(),
    EExceptionAbandonPourRecuperationBackup::ClassInfo(),
    EExceptionArretServeurNecessaire::ClassInfo(),
    EExceptionArretClientNecessaire::ClassInfo(),
};

// --- the family on the other side of a channel ------------------------------------------------

TEST(NetException, EveryClassIsRegisteredFromStart) {
    for (TClass classe : kClasses) {
        // The registry is queried with the name in capitals, the same form that travels as the
        // class name in the golden bytes.
        const String nom = plateforme::MajusculesAscii(classe->Nom);
        SCOPED_TRACE(plateforme::EnUtf8(nom));
        const Ref<IMetaInfo> info = TSingletonMetaInfo::GetMetaInfoParNom(nom);
        ASSERT_TRUE(info);
        // Being found by name is not enough: the entry must also offer IInstanciateur.
        EXPECT_TRUE(Supports<IInstanciateur>(info.Get()));
    }
}

TEST(NetException, EveryClassComesBackAsItselfWithItsMessageAndResult) {
    for (TClass classe : kClasses) {
        SCOPED_TRACE(plateforme::EnUtf8(classe->Nom));
        Ref<IErreur> erreur(Creer<TErreur>(u"Fichier « notes.dat » illisible"));
        // A nested result shows that the whole tree crosses the channel, not just its top message.
        erreur->AjouterResultat(Ref<IErreur>(Creer<TErreur>(u"bloc 12")).Get());
        std::unique_ptr<EResultat> envoyee(
            EResultat::CreerInstanceAvecResultat(classe, erreur.Get()));
        ASSERT_TRUE(envoyee);

        const std::unique_ptr<Exception> lue = Transmettre(*envoyee);
        // Compares the class itself, so an ancestor rebuilt in its place fails. It is fatal
        // because the checks that follow rely on the object.
        ASSERT_EQ(classe, lue->ClassType());
        EXPECT_EQ(u"Fichier « notes.dat » illisible", lue->Message);
        const Ref<IResultat> resultat = Comme<EResultat>(lue).GetResultat();
        ASSERT_TRUE(resultat);
        EXPECT_TRUE(resultat->EstErreur());
        // Must stop the test on a mismatch, since element 0 is read on the next line.
        ASSERT_EQ(1, resultat->GetNombreResultats());
        EXPECT_EQ(u"bloc 12", resultat->GetResultats()[0]->GetMessage());
    }
}

TEST(NetException, OnlyTheStopClassesAnswerTheStopMarker) {
    for (TClass classe : kClasses) {
        SCOPED_TRACE(plateforme::EnUtf8(classe->Nom));
        std::unique_ptr<EExceptionSerialisable> envoyee(
            EExceptionSerialisable::CreerInstance(classe, u"arrêt"));
        const std::unique_ptr<Exception> lue = Transmettre(*envoyee);
        // The marker is checked both ways: the two stop classes must still answer it after the
        // transfer and the other classes must not.
        const bool attendu = classe == EExceptionArretServeurNecessaire::ClassInfo() ||
                             classe == EExceptionArretClientNecessaire::ClassInfo();
        EXPECT_EQ(attendu, ArretNecessaire(*lue));
    }
}

TEST(NetException, AbandonLectureGoldenBytesAndFields) {
    EExceptionAbandonLecture envoyee(u"m");
    envoyee.SetCause(CausePreRenseignee);
    envoyee.SetTitre(u"t");
    TEssaiBinaire envoi;
    ExceptionSerialisable::EcrireException(envoi.F(), envoyee);
    // The cause travels as its ordinal, as the formatter writes enumerations, between the
    // result and the title.
    auto texte = [](std::string_view AUtf8) {
        // Four bytes of length, low byte first, then the UTF-8 text. Only the first length byte is
        // filled, so this helper suits texts of up to 255 bytes.
        TBytes octets(4);
        octets[0] = static_cast<uint8_t>(AUtf8.size());
        octets.insert(octets.end(), AUtf8.begin(), AUtf8.end());
        return octets;
    };
    // Order on the wire: class name, message, result, cause, title. No result was attached, hence
    // the text NIL, and the cause takes four bytes, of which the first holds the ordinal 10.
    TBytes attendu;
    for (const TBytes& partie : {texte("EEXCEPTIONABANDONLECTURE"), texte("m"), texte("NIL"),
                                 TBytes{10, 0, 0, 0}, texte("t")})
        attendu.insert(attendu.end(), partie.begin(), partie.end());
    EXPECT_EQ(attendu, envoi.Octets());

    // Unnamed ordinals travel unchanged; one beyond the type fails the reading.
    for (uint8_t ordinal : {uint8_t(0), uint8_t(7), uint8_t(13)}) {
        SCOPED_TRACE(ordinal);
        envoyee.SetCause(static_cast<TypeCauseAbandonLecture>(ordinal));
        const std::unique_ptr<Exception> lue = Transmettre(envoyee);
        EXPECT_EQ(ordinal, Comme<EExceptionAbandonLecture>(lue).GetCause());
        EXPECT_EQ(u"t", Comme<EExceptionAbandonLecture>(lue).GetTitre());
        EXPECT_EQ(u"m", lue->Message);
    }
    TBytes horsType = attendu;
    // Found from the end: the title "t" takes 4 + 1 bytes and the cause the four before it, so
    // this is its low byte. 13 was accepted just above; 14 is the first value past the limit.
    horsType[horsType.size() - texte("t").size() - 4] = 14;
    TEssaiBinaire reception(horsType);
    try {
        ExceptionSerialisable::LireException(reception.F());
        ADD_FAILURE() << "erreur de lecture attendue";
    } catch (const Exception& e) {
        EXPECT_EQ(plateforme::RS_ErreurLectureFlux, e.Message);
    }
}

TEST(NetException, UnknownCauseNameInTextFormFailsTheReading) {
    EExceptionAbandonLecture envoyee(u"m");
    envoyee.SetCause(VersionUlterieure);
    essais::PObjet<TFormateurJetons> formateur{Creer<TFormateurJetons>()};
    ExceptionSerialisable::EcrireException(formateur.get(), envoyee);
    formateur->Relire();
    // Reading consumes the queue, so a copy is kept for the second attempt with the altered name.
    const std::deque<TPieceEcrite> pieces = formateur->ALire;

    // The cause travels by its name, which reads back.
    const std::unique_ptr<Exception> lue = ExceptionSerialisable::LireException(formateur.get());
    EXPECT_EQ(VersionUlterieure, Comme<EExceptionAbandonLecture>(lue).GetCause());

    formateur->ALire = pieces;
    auto cause =
        std::find(formateur->ALire.begin(), formateur->ALire.end(), Jeton(u"VersionUlterieure"));
    // Must be fatal: the iterator is written through on the next line, which the end of the queue
    // does not allow.
    ASSERT_NE(formateur->ALire.end(), cause);
    *cause = Jeton(u"VersionFuture");
    try {
        ExceptionSerialisable::LireException(formateur.get());
        ADD_FAILURE() << "erreur de lecture attendue";
    } catch (const Exception& e) {
        // The same error as for an ordinal out of range in binary form, so a caller need not know
        // which format was in use.
        EXPECT_EQ(plateforme::RS_ErreurLectureFlux, e.Message);
    }
}

// --- texts built from the cause ----------------------------------------------------------------

TEST(NetException, AbandonLectureTextsFromTheCause) {
    struct Cas {
        TypeCauseAbandonLecture cause;
        const Char* message;
        const Char* titreAttendu;
        const Char* messageAttendu;
    };
    // ResterSilencieux leaves the message as it is, even empty, and sets no title.
    // CausePreRenseignee keeps a message already given and takes the general text if there is
    // none. ErreurInconnue replaces the message even when one is present, as the "ancien" row
    // shows.
    const Cas cas[] = {
        {ResterSilencieux, u"", u"", u""},
        {ResterSilencieux, u"déjà dit", u"", u"déjà dit"},
        {CausePreRenseignee, u"Base verrouillée", u"", u"Base verrouillée"},
        {CausePreRenseignee, u"", u"Lecture de la base impossible",
         u"Lecture de ce fichier de données impossible !"},
        {ErreurInconnue, u"ancien", u"Lecture de la base impossible",
         u"Lecture de ce fichier de données impossible !"},
        {PasDErreur, u"", u"Lecture de la base impossible",
         u"Lecture de ce fichier de données impossible !"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.message) + " / " + std::to_string(c.cause));
        EExceptionAbandonLecture e(c.message);
        e.SetCause(c.cause);
        e.DeterminerMessageEtTitreSelonCause();
        EXPECT_EQ(c.titreAttendu, e.GetTitre());
        EXPECT_EQ(c.messageAttendu, e.Message);
    }
}

EExceptionAbandonLectureVersionUlterieure VersionUlterieureEnvoyee(bool ACommandeMAJ,
                                                                   bool AEnConsult) {
    EExceptionAbandonLectureVersionUlterieure e;
    e.SetCause(VersionUlterieure);
    // The percent sign has to come out unchanged in the message, so this text must never be
    // treated as a format string itself.
    e.SetURLSiteWeb(u"https://exemple.fr/maj?v=100%");
    e.SetCommandeMAJ(ACommandeMAJ);
    e.SetEnConsult(AEnConsult);
    e.SetNomProduit(u"Scolarix");
    e.SetVersionLue(u"2026.1");
    // Comes last because it builds the title and message from the fields set above; a value
    // changed afterwards would not show in them.
    e.DeterminerMessageEtTitreSelonCause();
    return e;
}

TEST(NetException, VersionUlterieureTexts) {
    struct Cas {
        bool commandeMAJ, enConsult;
        const Char* titre;
        const Char* message;
    };
    // With the update command the message points to the menu; without it, to a link whose address
    // appears twice, as target and as text. The product name goes into the title and the version
    // read into the message.
    const Cas cas[] = {
        {true, false, u"Mettez à jour Scolarix !",
         u"Pour pouvoir ouvrir cette base, vous devez installer la dernière version de 2026.1 "
         u"(Assistance > Mise à jour...)"},
        {false, true, u"Mettez à jour votre version de consultation de Scolarix !",
         u"Pour pouvoir ouvrir cette base, vous devez installer la dernière version de 2026.1 "
         u"(<a href=\"https://exemple.fr/maj?v=100%\">https://exemple.fr/maj?v=100%</a>)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.titre));
        const auto e = VersionUlterieureEnvoyee(c.commandeMAJ, c.enConsult);
        EXPECT_EQ(c.titre, e.GetTitre());
        EXPECT_EQ(c.message, e.Message);
    }
}

TEST(NetException, ReceivedVersionUlterieureKeepsTextsAndFieldsAndRebuildsThem) {
    for (bool commandeMAJ : {false, true}) {
        SCOPED_TRACE(commandeMAJ);
        // The two flags are always opposite, so swapping them between writing and reading would
        // show in both passes.
        const auto envoyee = VersionUlterieureEnvoyee(commandeMAJ, !commandeMAJ);
        const std::unique_ptr<Exception> lue = Transmettre(envoyee);
        ASSERT_EQ(EExceptionAbandonLectureVersionUlterieure::ClassInfo(), lue->ClassType());
        auto& e = Comme<EExceptionAbandonLectureVersionUlterieure>(lue);
        EXPECT_EQ(envoyee.Message, e.Message);
        EXPECT_EQ(envoyee.GetTitre(), e.GetTitre());
        EXPECT_EQ(VersionUlterieure, e.GetCause());
        EXPECT_EQ(u"https://exemple.fr/maj?v=100%", e.GetURLSiteWeb());
        EXPECT_EQ(commandeMAJ, e.GetCommandeMAJ());
        EXPECT_EQ(!commandeMAJ, e.GetEnConsult());
        EXPECT_EQ(u"Scolarix", e.GetNomProduit());
        EXPECT_EQ(u"2026.1", e.GetVersionLue());

        // With title and message emptied, the texts can be rebuilt only from the fields that
        // crossed the channel.
        e.SetTitre(String());
        e.Message.clear();
        e.DeterminerMessageEtTitreSelonCause();
        EXPECT_EQ(envoyee.Message, e.Message);
        EXPECT_EQ(envoyee.GetTitre(), e.GetTitre());
    }
}

TEST(NetException, BackupFileNameStaysOnTheSendingSide) {
    // Built from a result alone: the exception takes its message from it, as the check after the
    // transfer confirms.
    EExceptionAbandonPourRecuperationBackup envoyee(Ref<IResultat>(Creer<TErreur>(u"Base abîmée")));
    envoyee.SetNomFichierBackup(u"/var/lib/essai/notes.bak");
    // A local copy keeps it: only the channel drops it.
    std::unique_ptr<Exception> copie(envoyee.Cloner());
    EXPECT_EQ(u"/var/lib/essai/notes.bak",
              Comme<EExceptionAbandonPourRecuperationBackup>(copie).GetNomFichierBackup());

    const std::unique_ptr<Exception> lue = Transmettre(envoyee);
    auto& e = Comme<EExceptionAbandonPourRecuperationBackup>(lue);
    EXPECT_EQ(u"Base abîmée", e.Message);
    ASSERT_TRUE(e.GetResultat());
    EXPECT_EQ(u"Base abîmée", e.GetResultat()->GetMessage());
    // Empty although the result and message arrived, so the path is left out of the transfer while
    // the rest of the exception is complete.
    EXPECT_TRUE(e.GetNomFichierBackup().empty());
}

TEST(NetException, ReceivedStopIsRaisedAsItsOwnClass) {
    TEssaiBinaire envoi;
    ExceptionSerialisable::EcrireException(envoi.F(),
                                           EExceptionArretClientNecessaire(u"Client obsolète"));
    TEssaiBinaire reception(envoi.Octets());
    try {
        // Reads the exception and throws it. It has to be thrown with its concrete type: throwing
        // through a base reference would copy just the base part, and the first handler below
        // would not match.
        ExceptionSerialisable::LeverExceptionLue(reception.F());
    } catch (EExceptionArretClientNecessaire& e) {
        EXPECT_EQ(u"Client obsolète", e.Message);
        EXPECT_TRUE(ArretNecessaire(e));
        return;
    } catch (...) {
        // Any other class is the failure reported below.
    }
    // Reached when another class was thrown and also when nothing was thrown at all; the success
    // path has already returned.
    ADD_FAILURE() << "EExceptionArretClientNecessaire attendue";
}

} // namespace

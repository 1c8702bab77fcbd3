/*
 * Checks how a format class chooses the interface through which an object is written or read, and
 * what happens when the object offers none. A format's operation runs on objects of the test
 * classes; then either the journal those objects fill or the pieces held by the token formatter
 * are compared with what was expected: Ecrits for what was written, ALire for what is still to be
 * read. The journal is shared by all the objects, so it must be cleared before each operation
 * compared with it. The last checks turn to the meta information of classes and format interfaces.
 */
#include "serialization/formats/ObjetSerialisable.h"
#include "tests/serialization/formats/EssaisFormateurs.h"

#include <gtest/gtest.h>

using essais::PObjet;

namespace {

// A new formatter that keeps its pieces, with the journal of the test classes cleared.
class FormatsSerialisation : public ::testing::Test {
protected:
    // The journal is static, so without this the entries of one test would still be there in the
    // next one run by the same process.
    void SetUp() override { TEssaiJournal::Journal.clear(); }

    // The object is created with free-at-zero, so the returned reference is its owner and no Free
    // is needed. C must have a Texte member and convert to IInterface.
    template <class C>
    Ref<IInterface> Nouveau(const String& ATexte = u"t") {
        C* objet = Creer<C>(true);
        objet->Texte = ATexte;
        return Ref<IInterface>(objet);
    }
    // Goes from the interface back to the class to reach Texte. The cast gives null for an object
    // that does not derive from TEssaiJournal, and the callers use the result directly.
    static TEssaiJournal* Journalise(const Ref<IInterface>& AObjet) {
        return dynamic_cast<TEssaiJournal*>(AObjet.Get());
    }

    // The test framework builds a new fixture for each test, so both Ecrits and ALire start empty;
    // within a test, Ecrits accumulates from one write to the next.
    PObjet<TFormateurJetons> formateur{Creer<TFormateurJetons>()};
};

} // namespace

// A format looks for its own interface first and ends at IFSTout. The SousParametre format tries
// V1 in between, so a V1 object asked for it runs its V1 operation. The reverse does not hold: the
// V1 format on a SousParametre object goes straight to Tout.
TEST_F(FormatsSerialisation, ResolutionDuFormatAuSerialiser) {
    const auto tout = TFSTout::Classe();
    const auto trace = TFSPourTrace::Classe();
    const auto v1 = TFSSerialisationGeneriqueV1::Classe();
    const auto sp = TFSSerialisationGeneriqueV1SousParametre::Classe();
    struct Cas {
        TypeClasseFormatSerialisation Format;
        Ref<IInterface> Objet;
        String Attendu; // the operation that ran, with the format it was given
    };
    const Cas cas[] = {
        {tout, Nouveau<TEssaiJournal>(), u"Tout:TFSTout"},
        {tout, Nouveau<TEssaiTrace>(), u"Tout:TFSTout"},
        {trace, Nouveau<TEssaiTrace>(), u"Trace:TFSPourTrace"},
        {trace, Nouveau<TEssaiJournal>(), u"Tout:TFSPourTrace"},
        {v1, Nouveau<TEssaiV1>(), u"V1:TFSSerialisationGeneriqueV1"},
        {v1, Nouveau<TEssaiJournal>(), u"Tout:TFSSerialisationGeneriqueV1"},
        {v1, Nouveau<TEssaiSousParametre>(), u"Tout:TFSSerialisationGeneriqueV1"},
        {sp, Nouveau<TEssaiSousParametre>(), u"SP:TFSSerialisationGeneriqueV1SousParametre"},
        // The format passed on stays the one asked for, down to IFSTout.
        {sp, Nouveau<TEssaiV1>(), u"V1:TFSSerialisationGeneriqueV1SousParametre"},
        {sp, Nouveau<TEssaiJournal>(), u"Tout:TFSSerialisationGeneriqueV1SousParametre"},
    };
    for (const Cas& c : cas) {
        // The whole journal is compared with a single entry, so a leftover from the previous case,
        // or a second operation run by the same call, would fail the case.
        TEssaiJournal::Journal.clear();
        c.Format->Serialiser(c.Objet.Get(), formateur.get());
        EXPECT_EQ(std::vector<String>{c.Attendu}, TEssaiJournal::Journal)
            << plateforme::EnUtf8(c.Attendu);
    }
}

TEST_F(FormatsSerialisation, ResolutionDuFormatAuDeserialiser) {
    const auto sp = TFSSerialisationGeneriqueV1SousParametre::Classe();
    struct Cas {
        TypeClasseFormatSerialisation Format;
        Ref<IInterface> Objet;
        std::vector<TPieceEcrite> Pieces;
        String Attendu;
    };
    // The pieces depend on the operation expected to run: the one of IFSTout reads an integer and
    // then the text, while those of V1 and SousParametre read the text alone. The choice of
    // interface therefore also decides how much is consumed.
    const Cas cas[] = {
        {TFSTout::Classe(), Nouveau<TEssaiV1>(), {Jeton(u"4"), Jeton(u"lu")}, u"LireTout:TFSTout"},
        {TFSSerialisationGeneriqueV1::Classe(),
         Nouveau<TEssaiV1>(),
         {Jeton(u"lu")},
         u"LireV1:TFSSerialisationGeneriqueV1"},
        {sp,
         Nouveau<TEssaiV1>(),
         {Jeton(u"lu")},
         u"LireV1:TFSSerialisationGeneriqueV1SousParametre"},
        {sp,
         Nouveau<TEssaiJournal>(),
         {Jeton(u"4"), Jeton(u"lu")},
         u"LireTout:TFSSerialisationGeneriqueV1SousParametre"},
        {sp,
         Nouveau<TEssaiSousParametre>(),
         {Jeton(u"lu")},
         u"LireSP:TFSSerialisationGeneriqueV1SousParametre"},
    };
    for (const Cas& c : cas) {
        TEssaiJournal::Journal.clear();
        formateur->ALire.assign(c.Pieces.begin(), c.Pieces.end());
        c.Format->Deserialiser(c.Objet.Get(), formateur.get());
        EXPECT_EQ(std::vector<String>{c.Attendu}, TEssaiJournal::Journal)
            << plateforme::EnUtf8(c.Attendu);
        // Nothing may be left: if the V1 operation ran on the two pieces meant for IFSTout, one of
        // them would remain here.
        EXPECT_TRUE(formateur->ALire.empty());
        // Nouveau sets the text to "t", so "lu" can only come from the read.
        EXPECT_EQ(u"lu", Journalise(c.Objet)->Texte);
    }
}

// When writing, this format falls back on IFSTout, but when reading it does nothing at all: no
// journal entry, both pieces still queued and the text unchanged, even for an object that has a
// trace operation.
TEST_F(FormatsSerialisation, PourTraceNeLitRien) {
    Ref<IInterface> objet = Nouveau<TEssaiTrace>(u"avant");
    formateur->ALire = {Jeton(u"7"), Jeton(u"après")};
    TFSPourTrace::Classe()->Deserialiser(objet.Get(), formateur.get());
    EXPECT_TRUE(TEssaiJournal::Journal.empty());
    EXPECT_EQ(2u, formateur->ALire.size());
    EXPECT_EQ(u"avant", Journalise(objet)->Texte);
}

TEST_F(FormatsSerialisation, ObjetSansInterfaceDeFormat) {
    Ref<IInterface> muet(Creer<TEssaiMuet>(true));
    for (auto format :
         {TFSTout::Classe(), TFSPourTrace::Classe(), TFSSerialisationGeneriqueV1::Classe(),
          TFSSerialisationGeneriqueV1SousParametre::Classe()}) {
        // An object without any format interface is not an error in either direction: the write
        // adds no piece and the read leaves the single queued piece in place.
        format->Serialiser(muet.Get(), formateur.get());
        formateur->ALire = {Jeton(u"intact")};
        format->Deserialiser(muet.Get(), formateur.get());
        EXPECT_EQ(1u, formateur->ALire.size());
    }
    // One check after the loop covers the writes of every format, since Ecrits accumulates. It
    // also has to be empty for the exact comparison that follows.
    EXPECT_TRUE(formateur->Ecrits.empty());

    // Through EcrireObjet: the element and the meta name only.
    formateur->EcrireObjet(muet.Get(), TFSTout::Classe());
    const std::vector<TPieceEcrite> attendu = {Debut(u"Objet"), Debut(u"NomMetaInfo"),
                                               Jeton(u"TESSAIMUET"), Fin(), Fin()};
    EXPECT_EQ(attendu, formateur->Ecrits);
}

TEST_F(FormatsSerialisation, EcrireEtLireObjetParInterface) {
    // Created without free-at-zero, so references taken and dropped during the calls do not
    // destroy it, and it has to be freed by hand further down.
    TEssaiJournal* objet = Creer<TEssaiJournal>(false);
    objet->Entier = 12;
    objet->Texte = u"sans marqueur";
    TFSTout::Classe()->EcrireObjetParInterface(objet, formateur.get());
    // No element, no meta name: only what the object writes.
    const std::vector<TPieceEcrite> attendu = {Jeton(u"12"), Jeton(u"sans marqueur")};
    EXPECT_EQ(attendu, formateur->Ecrits);

    // Makes the written pieces available for reading. Ecrits keeps them too, which is why the
    // count at the end of the test is still 2.
    formateur->Relire();
    TEssaiJournal* relu = Creer<TEssaiJournal>(false);
    TFSTout::Classe()->LireObjetParInterface(relu, formateur.get());
    EXPECT_EQ(12, relu->Entier);
    EXPECT_EQ(u"sans marqueur", relu->Texte);
    objet->Free();
    relu->Free();

    // An object that supports no interface and a null pointer are both accepted silently; the
    // unchanged count below shows that neither wrote anything.
    TEssaiSansInterface sansInterface;
    EXPECT_NO_THROW(TFSTout::Classe()->EcrireObjetParInterface(&sansInterface, formateur.get()));
    EXPECT_NO_THROW(TFSTout::Classe()->LireObjetParInterface(&sansInterface, formateur.get()));
    EXPECT_NO_THROW(TFSTout::Classe()->EcrireObjetParInterface(nullptr, formateur.get()));
    EXPECT_EQ(2u, formateur->Ecrits.size());
}

TEST_F(FormatsSerialisation, DeclarerMetaInfoClasseAttacheLesInstanciateursUneFois) {
    const Ref<IMetaInfoClasse> premiere =
        TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiV1::ClassInfo());
    // The instantiator is obtained by querying the meta information itself for the interface, so
    // it is attached to that object and not looked up elsewhere.
    const Ref<IInstanciateur> instanciateur = Interroger<IInstanciateur>(premiere);
    ASSERT_TRUE(instanciateur);
    const Ref<IMetaInfoClasse> seconde =
        TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiV1::ClassInfo());
    EXPECT_EQ(premiere, seconde);
    // The same instantiator comes back, so declaring the class again neither replaced it nor added
    // another in front of it.
    EXPECT_EQ(instanciateur, Interroger<IInstanciateur>(seconde));
    EXPECT_EQ(u"TESSAIV1", seconde->GetNom());

    // The two instantiators: Instancier without free-at-zero, the other with the flag given.
    TObject* cree = instanciateur->Instancier();
    ASSERT_NE(nullptr, cree);
    EXPECT_EQ(TEssaiV1::ClassInfo(), cree->ClassType());
    EXPECT_FALSE(static_cast<TEssaiV1*>(cree)->LibererAZero());
    cree->Free();
    const Ref<IInstanciateurObjetSerialisable> serialisable =
        Interroger<IInstanciateurObjetSerialisable>(seconde);
    ASSERT_TRUE(serialisable);
    // Counted after the previous object was freed, and compared relatively, so other objects still
    // alive do not disturb the result.
    const int vivants = TEssaiJournal::Vivants;
    {
        // With the flag true the reference alone owns the object: the count rises by one here and
        // falls back when the block ends.
        Ref<IFSTout> libre(serialisable->InstancierObjetSerialisable(true));
        EXPECT_EQ(vivants + 1, TEssaiJournal::Vivants);
    }
    EXPECT_EQ(vivants, TEssaiJournal::Vivants);
}

TEST_F(FormatsSerialisation, InterfacesDeFormatRecenseesParNom) {
    const struct {
        const char16_t* Nom;
        TGUID Guid;
    } cas[] = {
        {u"IFSTout", IFSTout::IID},
        {u"IFSPourTrace", IFSPourTrace::IID},
        {u"IFSSerialisationGeneriqueV1", IFSSerialisationGeneriqueV1::IID},
        {u"IFSSerialisationGeneriqueV1SousParametre",
         IFSSerialisationGeneriqueV1SousParametre::IID},
        {u"IInstanciateurObjetSerialisable", IInstanciateurObjetSerialisable::IID},
    };
    for (const auto& c : cas) {
        // Finding the name is not enough: the GUID compared below would reveal an interface
        // registered under the name of another.
        const Ref<IMetaInfo> info = TSingletonMetaInfo::GetMetaInfoParNom(c.Nom);
        ASSERT_TRUE(info) << plateforme::EnUtf8(c.Nom);
        EXPECT_EQ(c.Nom, info->GetNom());
        const Ref<ICacheGuid> guid = Interroger<ICacheGuid>(info);
        ASSERT_TRUE(guid);
        EXPECT_EQ(c.Guid, guid->GetGuid());
    }
}

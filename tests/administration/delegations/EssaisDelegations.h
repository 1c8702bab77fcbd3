#pragma once
// What the tests of the delegation settings share: an XML text read back as its root, the
// typed stream of an object and its reading, the reference files and data, a file-update
// manager that records its calls and a location provider, the full records, and the checks
// every protocol's settings go through (references, streams cut short, equality, the
// instantiators).

#include "administration/delegations/GestionnaireMiseAjourFichiers.h"
#include "administration/delegations/ParametresDelegationSaml.h"
#include "administration/delegations/Type_ParamAuthCas.h"
#include "administration/delegations/Type_ParamAuthWsFed.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string>

namespace essais_delegations {

inline constexpr TGUID kId = TGUID::Lire("{11223344-5566-7788-99AA-BBCCDDEEFF00}");
inline constexpr TGUID kIdSource = TGUID::Lire("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");

inline Ref<IElementXml> Lu(const String& AXml) {
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(AXml);
    return document->RacineDocument();
}

template <class T>
TBytes FluxDe(T& AParametres) {
    TBytesStream* flux = Creer<TBytesStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    AParametres.Serialiser(formateur, TFSTout::Classe());
    const TBytes octets = flux->Bytes();
    formateur->Free();
    return octets;
}

template <class T>
void LireFlux(T& AParametres, const TBytes& AOctets) {
    TBytesStream* flux = Creer<TBytesStream>(AOctets);
    flux->SetPosition(0);
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    try {
        AParametres.Deserialiser(formateur, TFSTout::Classe());
    } catch (...) {
        formateur->Free();
        throw;
    }
    formateur->Free();
}

// Records every call as a line and answers the local file it was told to.
class TGestionnaireEssai : public TObjetInterfacable,
                           public virtual IGestionnaireMiseAjourFichiers {
    KT_CLASSE(TGestionnaireEssai, TObjetInterfacable)
public:
    TGestionnaireEssai() : TObjetInterfacable(true) {}
    void DeclarerFichier(const TGUID& AId, const String& ANom, const String& AEmplacement,
                         int32_t A1, int32_t A2, bool A3, bool A4) override {
        Noter(u"declarer " + GUIDToString(AId) + u" " + ANom + u" " + AEmplacement + u" " +
              IntToStr(A1) + IntToStr(A2) + IntToStr(A3) + IntToStr(A4));
    }
    void AffecterUrl(const TGUID&, const String& AUrl) override { Noter(u"url " + AUrl); }
    void AffecterUrls(const TGUID&, const std::vector<String>& AUrls) override {
        String t = u"urls";
        for (const String& u : AUrls)
            t += u" " + u;
        Noter(t);
    }
    void MettreAJourMaintenant(const TGUID&) override { Noter(u"maj"); }
    String NomFichierLocal(const TGUID&) override { return Fichier; }
    void Retirer(const TGUID&) override { Noter(u"retirer"); }
    void Abonner(INotifMiseAJourFichier* A) override {
        Abonne = A;
        Noter(u"abonner");
    }
    void Desabonner(INotifMiseAJourFichier*) override {
        Abonne = nullptr;
        Noter(u"desabonner");
    }
    void Noter(const String& ALigne) { Appels += ALigne + u"\n"; }

    String Appels;
    String Fichier;
    INotifMiseAJourFichier* Abonne = nullptr;
};

class TEmplacementEssai : public TObjetInterfacable, public virtual IFournisseurEmplacement {
    KT_CLASSE(TEmplacementEssai, TObjetInterfacable)
public:
    TEmplacementEssai() : TObjetInterfacable(true) {}
    String Emplacement() override { return u"cache"; }
};

inline std::string ReferenceOctets(const std::string& ANom) {
    return essais::LireFichier(
        essais::CheminSourceEssai("administration/delegations/references/" + ANom));
}

inline String Reference(const std::string& ANom) {
    return plateforme::DeUtf8(ReferenceOctets(ANom));
}

inline std::string Donnee(const std::string& ANom) {
    return essais::CheminSourceEssai("administration/delegations/donnees/" + ANom);
}

// The settings' element, written whole or not.
template <class T>
String XmlDelegation(T& AParametres, bool AComplet) {
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    Ref<IElementXml> racine = document->CreerElement(u"Delegation");
    document->AffecterRacineDocument(racine);
    AParametres.SerialiserDansXml(racine.Get(), AComplet);
    return document->Xml();
}

// New and full settings against the references APrefixe "Neufs.xml", "NeufsResume.xml"
// (without the full flag) and "Pleins.xml"; the full XML read back into ALu, which gets the
// full settings' Id and ANom.
template <class T>
void AttendreReferencesXml(const std::string& APrefixe, T& ANeufs, T& APleins, T& ALu,
                           const String& ANom) {
    EXPECT_EQ(Reference(APrefixe + "Neufs.xml"), XmlDelegation(ANeufs, true));
    EXPECT_EQ(Reference(APrefixe + "NeufsResume.xml"), XmlDelegation(ANeufs, false));
    const String xml = XmlDelegation(APleins, true);
    EXPECT_EQ(Reference(APrefixe + "Pleins.xml"), xml);
    ALu.DeserialiserDepuisXml(Lu(xml).Get(), 3);
    EXPECT_EQ(kId, ALu.GetId());
    EXPECT_EQ(ANom, ALu.GetNom());
}

// Every stream cut short is refused and leaves the settings as they were: AGarde makes the
// settings each prefix is read into, AAttendreIntactes checks them after.
template <class FGarde, class FAttendre>
void AttendreTronquesRefuses(const TBytes& AOctets, FGarde AGarde, FAttendre AAttendreIntactes) {
    for (size_t taille = 0; taille < AOctets.size(); ++taille) {
        SCOPED_TRACE(taille);
        auto garde = AGarde();
        EXPECT_THROW(LireFlux(*garde, TBytes(AOctets.begin(), AOctets.begin() + taille)),
                     Exception);
        AAttendreIntactes(*garde);
    }
}

// An empty name is ANomParDefaut; another is kept, with the Id and source given. Gives the
// named settings.
inline Ref<IParametresDelegationAuthentification>
AttendreNomsInstancies(IInstanciateurParametresDelegationAuthentification& AInstanciateur,
                       const String& ANomParDefaut) {
    EXPECT_EQ(ANomParDefaut, AInstanciateur.Instancier(kId, u"", kIdSource)->GetNom());
    const Ref<IParametresDelegationAuthentification> nomme =
        AInstanciateur.Instancier(kId, u"Rectorat", kIdSource);
    EXPECT_EQ(u"Rectorat", nomme->GetNom());
    EXPECT_EQ(kId, nomme->GetId());
    EXPECT_EQ(kIdSource, nomme->GetIdSourceIdentifiant());
    return nomme;
}

// Declared as the console does at start, the class rebuilds its settings from a stream that
// names it.
template <class IProtocole, class T>
void AttendreReluParSaClasse(T& APleins) {
    Ref<IInstanciateur> inst;
    ASSERT_TRUE(Supports<IInstanciateur>(
        TParametresDelegationAuthentification::DeclarerMetaInfoClasse<T>().Get(), inst));
    Ref<IProtocole> protocole;
    EXPECT_TRUE(Supports<IProtocole>(inst->InstancierInterface().Get(), protocole));
    TBytesStream* flux = Creer<TBytesStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    formateur->EcrireObjet(static_cast<IFSTout*>(&APleins), TFSTout::Classe());
    flux->SetPosition(0);
    const Ref<IInterface> relu = formateur->LireObjet(TFSTout::Classe());
    formateur->Free();
    ASSERT_TRUE(Supports<IProtocole>(relu.Get(), protocole));
    EXPECT_EQ(APleins.GetNom(), protocole->GetNom());
    EXPECT_TRUE(protocole->EstEgal(&APleins));
}

// One change of a record and whether the settings are still equal, still of the same server.
template <class R>
struct TCasEgalite {
    const char* nom;
    void (*changer)(R&);
    bool egal;
    bool memeServeur;
};

// Each case changes the record of full settings against others, both ways; settings of
// another protocol cannot be compared and are no same server.
template <class T, class R, size_t N>
void AttendreEgalites(const TCasEgalite<R> (&ACas)[N], Ref<T> (*APleins)(), R (T::*ALire)(),
                      void (T::*AEcrire)(const R&)) {
    for (const TCasEgalite<R>& c : ACas) {
        SCOPED_TRACE(c.nom);
        Ref<T> p = APleins();
        Ref<T> autre = APleins();
        R r = (autre.Get()->*ALire)();
        c.changer(r);
        (autre.Get()->*AEcrire)(r);
        EXPECT_EQ(c.egal, p->EstEgal(autre.Get()));
        EXPECT_EQ(c.egal, autre->EstEgal(p.Get()));
        EXPECT_EQ(c.memeServeur, p->EstMemeServeur(autre.Get()));
    }
    Ref<TParametresDelegationSaml> saml(Creer<TParametresDelegationSaml>());
    EXPECT_THROW(APleins()->EstEgal(saml.Get()), Exception);
    EXPECT_FALSE(APleins()->EstMemeServeur(saml.Get()));
}

// Every field set, none at its default.
inline TypeParamAuthCas CasPlein() {
    TypeParamAuthCas p;
    p.IDModeleConfig = 4000000001u;
    p.ModelePersonnalisee = true;
    p.LoginDirect = true;
    p.AccesInviteSansCAS = true;
    p.DirectToutLeTemps = false;
    p.DirectPasDeReponse = true;
    p.ConfigStandard = false;
    p.UrlServeurCas = u"https://cas.essai.invalid/cas";
    p.UrlLoginCas = u"https://cas.essai.invalid/cas/login";
    p.UrlValidationCas = u"https://cas.essai.invalid/cas/serviceValidate";
    p.UtiliserAttributLogin = true;
    p.AttributLogin = u"uid";
    p.ActiverEMail = true;
    p.AdresseEMail = u"supervision@essai.invalid";
    p.ErreursAEnvoyer = {eCAS_IdentifiantSujet, eCAS_Conf_RNE, eCAS_ErreurFormatDateNaissance};
    return p;
}

inline void AttendreMemeRecord(const TypeParamAuthCas& AAttendu, const TypeParamAuthCas& ALu) {
    EXPECT_EQ(AAttendu.IDModeleConfig, ALu.IDModeleConfig);
    EXPECT_EQ(AAttendu.ModelePersonnalisee, ALu.ModelePersonnalisee);
    EXPECT_EQ(AAttendu.LoginDirect, ALu.LoginDirect);
    EXPECT_EQ(AAttendu.AccesInviteSansCAS, ALu.AccesInviteSansCAS);
    EXPECT_EQ(AAttendu.DirectToutLeTemps, ALu.DirectToutLeTemps);
    EXPECT_EQ(AAttendu.DirectPasDeReponse, ALu.DirectPasDeReponse);
    EXPECT_EQ(AAttendu.ConfigStandard, ALu.ConfigStandard);
    EXPECT_EQ(AAttendu.UrlServeurCas, ALu.UrlServeurCas);
    EXPECT_EQ(AAttendu.UrlLoginCas, ALu.UrlLoginCas);
    EXPECT_EQ(AAttendu.UrlValidationCas, ALu.UrlValidationCas);
    EXPECT_EQ(AAttendu.UtiliserAttributLogin, ALu.UtiliserAttributLogin);
    EXPECT_EQ(AAttendu.AttributLogin, ALu.AttributLogin);
    EXPECT_EQ(AAttendu.ActiverEMail, ALu.ActiverEMail);
    EXPECT_EQ(AAttendu.AdresseEMail, ALu.AdresseEMail);
    EXPECT_TRUE(AAttendu.ErreursAEnvoyer == ALu.ErreursAEnvoyer);
}

// The choices of the record, without what the metadata said (login URL, claims) and the
// read-only fingerprint and entity id.
inline void AttendreMemeRecord(const TypeParamAuthWsFed& AAttendu, const TypeParamAuthWsFed& ALu) {
    EXPECT_EQ(AAttendu.RechercheParIdentite, ALu.RechercheParIdentite);
    EXPECT_EQ(AAttendu.LoginDirect, ALu.LoginDirect);
    EXPECT_EQ(AAttendu.DirectToutLeTemps, ALu.DirectToutLeTemps);
    EXPECT_EQ(AAttendu.DirectPasDeReponse, ALu.DirectPasDeReponse);
    EXPECT_EQ(AAttendu.AccesInviteSansWsFed, ALu.AccesInviteSansWsFed);
    EXPECT_EQ(AAttendu.URLMetadataServeur, ALu.URLMetadataServeur);
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i)
        EXPECT_EQ(AAttendu.NamespacesAttributs.Elements[i], ALu.NamespacesAttributs.Elements[i]);
    for (size_t i = 0; i < KNombreProfilsUtilisateur; ++i)
        EXPECT_EQ(AAttendu.FiltresGroupes.Elements[i].Valeurs,
                  ALu.FiltresGroupes.Elements[i].Valeurs);
}

} // namespace essais_delegations

#include "administration/delegations/Type_ParamAuthCas.h"
#include "administration/delegations/Type_ParamAuthWsFed.h"

#include "communication/SerialisateurParametre.h"
#include "communication/SerialisationAuto.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/ImagesValeurs.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "serialization/tracing/CustomJournal.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/administration/delegations/EssaisDelegations.h"

#include <gtest/gtest.h>

namespace {

// The value as a service call carries it: its image written by the serialiser its type
// information gives, read back by a second one into a new value.
template <class T>
T ParLeFil(const T& AValeur) {
    const Ref<ISerialisateurParametre> serialisateur =
        SerialisationAuto::SerialisateurPourType(TypeInfo<T>());
    TConteneurParametre* ecrit = serialisateur->CreerConteneur(u"Valeur");
    plateforme::EcrireImage(TypeInfo<T>(), &AValeur, ecrit->GetAdresseValeur());
    TBytesStream* flux = Creer<TBytesStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    serialisateur->Serialiser(ecrit, formateur, TFSTout::Classe(), false);
    const TBytes octets = flux->Bytes();
    formateur->Free();
    serialisateur->LibererConteneur(ecrit, true);

    const Ref<ISerialisateurParametre> lecteur =
        SerialisationAuto::SerialisateurPourType(TypeInfo<T>());
    TConteneurParametre* lu = lecteur->CreerConteneur(u"Valeur");
    TBytesStream* entree = Creer<TBytesStream>(octets);
    entree->SetPosition(0);
    TBinaryFormatter* lecture = Creer<TBinaryFormatter>(TEncoding::UTF8(), entree, true);
    lecteur->Deserialiser(lu, lecture, TFSTout::Classe(), false);
    EXPECT_EQ(entree->Position(), entree->Size()) << "tout doit être lu";
    lecture->Free();
    T r{};
    plateforme::LireImage(TypeInfo<T>(), lu->GetAdresseValeur(), &r);
    lecteur->LibererConteneur(lu, true);
    return r;
}

std::vector<String> NomsChamps(PTypeInfo AType) {
    std::vector<String> noms;
    for (const TypeInfoChampEnregistement& champ :
         SerialisationAuto::InfoEnregistrement(AType).InfoChamps)
        noms.push_back(champ.Nom);
    return noms;
}

using essais_delegations::AttendreMemeRecord;
using essais_delegations::CasPlein;
using essais_delegations::Lu;
using essais_delegations::Reference;

template <class T>
String XmlDe(const T& ARecord, const Char* ARacine) {
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->AffecterRacineDocument(document->CreerElement(ARacine));
    if constexpr (std::is_same_v<T, TypeParamAuthWsFed>)
        ARecord.SerialiserDansXml(document->RacineDocument().Get(), true);
    else
        ARecord.SerialiserDansXml(document->RacineDocument().Get());
    return document->Xml();
}

// Keeps what it is told to trace.
class TJournalLecture : public TObjetInterfacable, public virtual ICustomJournal {
    KT_CLASSE(TJournalLecture, TObjetInterfacable)
public:
    TJournalLecture() : TObjetInterfacable(true) {}
    void Tracer(const String& ATexte) override { Lignes.push_back(ATexte); }
    void TracerJSON(std::unique_ptr<TypeValeurJSON>) override {}
    void TracerFormat(std::u16string_view, std::initializer_list<TVarRec>) override {}
    void Indenter() override {}
    void Desindenter() override {}
    bool GetModeTrace() override { return true; }
    void SetModeTrace(bool) override {}
    void SetEntete(const String&) override {}
    std::vector<String> Lignes;
};

// A record of those CAS addresses, the rest at its defaults.
TypeParamAuthCas AdressesCas(bool AStandard, const Char* AServeur, const Char* ALogin,
                             const Char* AValidation) {
    TypeParamAuthCas p;
    p.ConfigStandard = AStandard;
    p.UrlServeurCas = AServeur;
    p.UrlLoginCas = ALogin;
    p.UrlValidationCas = AValidation;
    return p;
}

TypeParamAuthWsFed WsFedPlein() {
    TypeParamAuthWsFed p;
    p.FEmpreinteSHA1Chiffrement = u"0A1B2C3D4E5F";
    p.FEntityId = u"urn:essai:sp";
    p.RechercheParIdentite = true;
    p.LoginDirect = true;
    p.DirectToutLeTemps = false;
    p.DirectPasDeReponse = true;
    p.AccesInviteSansWsFed = true;
    p.NamespacesAttributs[auwfIdentifiantUnique] = u"http://schemas.essai.invalid/claims/upn";
    p.NamespacesAttributs[auwfGroupe] = u"http://schemas.essai.invalid/claims/groupe";
    p.Claims = {{u"http://schemas.essai.invalid/claims/upn", u"UPN"},
                {u"http://schemas.essai.invalid/claims/nom", u"Nom"}};
    p.FiltresGroupes[puEleves].Valeurs = {u"Élèves", u"Classe 3e"};
    p.FiltresGroupes[puPersonnelsTechniques].Valeurs = {u"Agents"};
    p.URLMetadataServeur = u"https://sts.essai.invalid/FederationMetadata.xml";
    p.UrlLogin = u"https://sts.essai.invalid/adfs/ls/";
    return p;
}

} // namespace

// The services carry both records field by field, in declaration order, every field
// included (the read-only fingerprint and entity id too).
TEST(Type_ParamAuth_, LesServicesPortentLesRecordsChampParChamp) {
    EXPECT_EQ(NomsChamps(TypeInfo<TypeParamAuthCas>()),
              (std::vector<String>{
                  u"IDModeleConfig", u"ModelePersonnalisee", u"LoginDirect", u"AccesInviteSansCAS",
                  u"DirectToutLeTemps", u"DirectPasDeReponse", u"ConfigStandard", u"UrlServeurCas",
                  u"UrlLoginCas", u"UrlValidationCas", u"UtiliserAttributLogin", u"AttributLogin",
                  u"ActiverEMail", u"AdresseEMail", u"ErreursAEnvoyer"}));
    EXPECT_EQ(
        NomsChamps(TypeInfo<TypeParamAuthWsFed>()),
        (std::vector<String>{u"FEmpreinteSHA1Chiffrement", u"FEntityId", u"RechercheParIdentite",
                             u"LoginDirect", u"DirectToutLeTemps", u"DirectPasDeReponse",
                             u"AccesInviteSansWsFed", u"NamespacesAttributs", u"Claims",
                             u"FiltresGroupes", u"URLMetadataServeur", u"UrlLogin"}));

    const TypeParamAuthCas cas = CasPlein();
    AttendreMemeRecord(cas, ParLeFil(cas));

    const TypeParamAuthWsFed wsfed = WsFedPlein();
    const TypeParamAuthWsFed wsfedLu = ParLeFil(wsfed);
    EXPECT_EQ(wsfedLu.FEmpreinteSHA1Chiffrement, wsfed.FEmpreinteSHA1Chiffrement);
    EXPECT_EQ(wsfedLu.FEntityId, wsfed.FEntityId);
    AttendreMemeRecord(wsfed, wsfedLu);
    ASSERT_EQ(wsfedLu.Claims.size(), 2u);
    EXPECT_EQ(wsfedLu.Claims[1].Uri, wsfed.Claims[1].Uri);
    EXPECT_EQ(wsfedLu.Claims[1].Description, u"Nom");
    EXPECT_EQ(wsfedLu.UrlLogin, wsfed.UrlLogin);
}

KT_DEFINIR_CLASSE(TJournalLecture, TObjetInterfacable, ICustomJournal)

// The addresses a browser is sent to and the server checks tickets at, in both
// configurations. The service URL is encoded whole; the ticket is encoded too, so that a
// ticket cannot add parameters to the validation request.
TEST(Type_ParamAuthCas_, UrlsDuServeurCas) {
    const String kService = u"https:%2F%2Fh%2Fhp%2F";
    const struct {
        const char* nom;
        bool standard;
        const char16_t* serveur;
        const char16_t* login;
        const char16_t* validation;
        const char16_t* publique;
        const char16_t* parametre;
        const char16_t* requete;
        const char16_t* ticket;
        String authentification;
        String validationAttendue;
    } cas[] = {
        {"l'exemple : serveur, adresse publique et paramètre « / »", true, u"https://cas.ex/cas",
         u"", u"", u"https://h/hp", u"/", kReqValidationService, u"ST-1",
         u"https://cas.ex/cas/login?service=https:%2F%2Fh%2Fhp%2F",
         u"https://cas.ex/cas/serviceValidate?service=https:%2F%2Fh%2Fhp%2F&ticket=ST-1"},
        {"les « ? » et « & » du service encodés", true, u"https://cas.ex/cas", u"", u"",
         u"https://h/hp?a=1", u"page?b=2", kReqValidationSaml, u"",
         u"https://cas.ex/cas/login?service=https:%2F%2Fh%2Fhp%2Fpage%3Fa%3D1%26b%3D2",
         u"https://cas.ex/cas/samlValidate?TARGET=https:%2F%2Fh%2Fhp%2Fpage%3Fa%3D1%26b%3D2"},
        {"méthode en majuscule reconnue, préférée à celle demandée", false, u"",
         u"https://sso.ex/cas/login", u"https://sso.ex/cas/ServiceValidate", u"https://h/hp", u"/",
         kReqValidationSaml, u"ST-2", u"https://sso.ex/cas/login?service=" + kService,
         u"https://sso.ex/cas/serviceValidate?service=" + kService + u"&ticket=ST-2"},
        {"méthode samlValidate", false, u"", u"https://sso.ex/login",
         u"https://sso.ex/SAMLVALIDATE", u"https://h/hp", u"/", kReqValidationService, u"",
         u"https://sso.ex/login?service=" + kService,
         u"https://sso.ex/samlValidate?TARGET=" + kService},
        {"méthode proxyValidate", false, u"", u"https://sso.ex/login",
         u"https://sso.ex/p/proxyValidate", u"https://h/hp", u"/", kReqValidationSaml, u"",
         u"https://sso.ex/login?service=" + kService,
         u"https://sso.ex/p/proxyValidate?service=" + kService},
        {"sans méthode : celle demandée", false, u"", u"https://sso.ex/login",
         u"https://sso.ex/valider", u"https://h/hp", u"/", kReqValidationProxy, u"",
         u"https://sso.ex/login?service=" + kService,
         u"https://sso.ex/valider/proxyValidate?service=" + kService},
        {"ticket encodé", true, u"https://cas.ex/cas", u"", u"", u"https://h/hp", u"/",
         kReqValidationService, u"ST-3&renew=true x",
         u"https://cas.ex/cas/login?service=" + kService,
         u"https://cas.ex/cas/serviceValidate?service=" + kService +
             u"&ticket=ST-3%26renew%3Dtrue+x"},
        {"standard sans serveur : rien", true, u"", u"https://sso.ex/login",
         u"https://sso.ex/serviceValidate", u"https://h/hp", u"/", kReqValidationService, u"ST-4",
         u"", u""},
        {"autre sans adresse de connexion ni de validation : rien", false, u"https://cas.ex/cas",
         u"", u"", u"https://h/hp", u"/", kReqValidationService, u"ST-5", u"", u""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const TypeParamAuthCas p = AdressesCas(c.standard, c.serveur, c.login, c.validation);
        EXPECT_EQ(c.authentification, p.GetUrlAuthServeurCas(c.publique, c.parametre));
        EXPECT_EQ(c.validationAttendue,
                  p.GetUrlValidServeurCas(c.publique, c.parametre, c.requete, c.ticket));
    }
}

TEST(Type_ParamAuthCas_, ValidationSansMethode) {
    const struct {
        const char16_t* validation;
        String base;
        String requete;
    } cas[] = {
        {u"https://v.ex/cas/samlValidate", u"https://v.ex/cas", kReqValidationSaml},
        {u"https://v.ex/cas/serviceVALIDATE", u"https://v.ex/cas", kReqValidationService},
        {u"https://v.ex/proxyValidate", u"https://v.ex", kReqValidationProxy},
        {u"https://v.ex/cas/proxyValidate/", u"https://v.ex/cas/proxyValidate/", u""},
        {u"", u"", u""},
    };
    for (const auto& c : cas) {
        TypeParamAuthCas p;
        p.UrlValidationCas = c.validation;
        String requete = u"avant";
        EXPECT_EQ(c.base, p.GetUrlValidationCasSansMethode(requete))
            << plateforme::EnUtf8(c.validation);
        EXPECT_EQ(c.requete, requete) << plateforme::EnUtf8(c.validation);
    }
}

TEST(Type_ParamAuthCas_, ConfigServeurCas) {
    const struct {
        const char16_t* adresse;
        const char16_t* attendu;
    } cas[] = {
        {u"https://h/hp/?x=1&y=2", u"https://h/hp/**"},
        {u"https://h/hp?x=1", u"https://h/hp/**"},
        {u"https://h/hp/", u"https://h/hp/**"},
        {u"https://h/hp", u"https://h/hp/**"},
        {u"", u"/**"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.attendu, TypeParamAuthCas::GetConfigServeurCas(c.adresse))
            << plateforme::EnUtf8(c.adresse);
}

TEST(Type_ParamAuthCas_, UrlCasEstRenseignee) {
    const struct {
        bool standard;
        const char16_t* serveur;
        const char16_t* login;
        const char16_t* validation;
        bool attendu;
    } cas[] = {
        {true, u"https://cas.ex", u"", u"", true},
        {true, u"", u"https://l.ex/login", u"https://v.ex/samlValidate", false},
        {false, u"https://cas.ex", u"", u"", false},
        {false, u"", u"/login", u"https://v.ex/serviceValidate", false},
        {false, u"", u"/login/", u"https://v.ex/serviceValidate", true},
        {false, u"", u"https://l.ex/login", u"/samlValidate", false},
        {false, u"", u"https://l.ex/login", u"/samlValidate/", true},
        {false, u"", u"https://l.ex/login", u"", false},
    };
    for (const auto& c : cas) {
        const TypeParamAuthCas p = AdressesCas(c.standard, c.serveur, c.login, c.validation);
        EXPECT_EQ(c.attendu, p.UrlCasEstRenseignee())
            << c.standard << " " << plateforme::EnUtf8(c.login) << " "
            << plateforme::EnUtf8(c.validation);
    }
}

TEST(Type_ParamAuthCas_, Corriger) {
    const struct {
        const char* nom;
        bool toutLeTemps;
        bool pasDeReponse;
        bool reponse;
        bool toutLeTempsApres;
    } cas[] = {
        {"aucun choix de connexion directe : tout le temps", false, false, true, true},
        {"tout le temps déjà choisi", true, false, false, true},
        {"seulement sans réponse", false, true, false, false},
        {"les deux", true, true, false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TypeParamAuthCas p;
        p.UrlServeurCas = u"https://cas.ex/cas//";
        p.UrlLoginCas = u"https://cas.ex/login/";
        p.UrlValidationCas = u"https://cas.ex/serviceValidate";
        p.DirectToutLeTemps = c.toutLeTemps;
        p.DirectPasDeReponse = c.pasDeReponse;
        EXPECT_EQ(c.reponse, p.Corriger());
        EXPECT_EQ(u"https://cas.ex/cas/", p.UrlServeurCas);
        EXPECT_EQ(u"https://cas.ex/login", p.UrlLoginCas);
        EXPECT_EQ(u"https://cas.ex/serviceValidate", p.UrlValidationCas);
        EXPECT_EQ(c.toutLeTempsApres, p.DirectToutLeTemps);
        EXPECT_EQ(c.pasDeReponse, p.DirectPasDeReponse);
    }
}

// Plain http CAS addresses carry tickets and identities in clear: the windows are given a
// warning, about the addresses of the configuration in use only.
TEST(Type_ParamAuthCas_, AvertissementHttp) {
    const struct {
        bool standard;
        const char16_t* serveur;
        const char16_t* login;
        const char16_t* validation;
        bool averti;
    } cas[] = {
        {true, u"http://cas.ex/cas", u"", u"", true},
        {true, u"HTTP://cas.ex/cas", u"", u"", true},
        {true, u"https://cas.ex/cas", u"http://l.ex/login", u"http://v.ex/v", false},
        {true, u"", u"", u"", false},
        {false, u"http://cas.ex/cas", u"https://l.ex/login", u"https://v.ex/v", false},
        {false, u"", u"http://l.ex/login", u"https://v.ex/v", true},
        {false, u"", u"https://l.ex/login", u"http://v.ex/v", true},
        {false, u"", u"https://l.ex/login", u"https://v.ex/http://", false},
    };
    for (const auto& c : cas) {
        const TypeParamAuthCas p = AdressesCas(c.standard, c.serveur, c.login, c.validation);
        SCOPED_TRACE(plateforme::EnUtf8(String(c.serveur) + u" " + c.login + u" " + c.validation));
        EXPECT_EQ(c.averti, p.UrlCasEnHttp());
        EXPECT_EQ(c.averti ? RS_AvertissementCasHttp.Texte() : String(), p.AvertissementHttp());
    }
}

TEST(Type_ParamAuthCas_, InitialiserGardeSeulementSansReponse) {
    TypeParamAuthCas p = CasPlein();
    p.Initialiser();
    EXPECT_EQ(0u, p.IDModeleConfig);
    EXPECT_FALSE(p.ModelePersonnalisee || p.LoginDirect || p.AccesInviteSansCAS ||
                 p.UtiliserAttributLogin || p.ActiverEMail);
    EXPECT_TRUE(p.DirectToutLeTemps);
    EXPECT_TRUE(p.ConfigStandard);
    EXPECT_TRUE(p.UrlServeurCas.empty() && p.UrlLoginCas.empty() && p.UrlValidationCas.empty() &&
                p.AttributLogin.empty() && p.AdresseEMail.empty());
    EXPECT_TRUE(p.ErreursAEnvoyer == kErreursAuthentificationParDefaut);
    EXPECT_TRUE(p.DirectPasDeReponse);
    // The thirteen of the default set, by ordinal.
    for (int e = eCAS_IdentifiantSujet; e <= eCAS_ErreurFormatDateNaissance; ++e)
        EXPECT_EQ(
            (e >= 11 && e <= 17) || (e >= 24 && e <= 29),
            kErreursAuthentificationParDefaut.Contient(static_cast<TypeErreurAuthentification>(e)))
            << e;
}

TEST(Type_ParamAuthCas_, XmlReferenceEtAllerRetour) {
    const TypeParamAuthCas plein = CasPlein();
    const String xml = XmlDe(plein, u"Cas");
    EXPECT_EQ(Reference("ParamAuthCasPlein.xml"), xml);
    TypeParamAuthCas lu;
    lu.DeserialiserDepuisXml(Lu(xml).Get());
    AttendreMemeRecord(plein, lu);

    // Absent elements read as their defaults, ConfigStandard as true.
    TypeParamAuthCas vide = CasPlein();
    vide.DeserialiserDepuisXml(Lu(u"<Cas/>").Get());
    EXPECT_EQ(0u, vide.IDModeleConfig);
    EXPECT_FALSE(vide.LoginDirect || vide.DirectToutLeTemps || vide.DirectPasDeReponse);
    EXPECT_TRUE(vide.ConfigStandard);
    EXPECT_TRUE(vide.UrlServeurCas.empty());
    EXPECT_TRUE(vide.ErreursAEnvoyer == kErreursAuthentificationParDefaut);
}

TEST(Type_ParamAuthCas_, XmlDesErreursAEnvoyer) {
    // An empty set is written as an empty element, which new settings read as the default.
    TypeParamAuthCas sansErreur;
    sansErreur.ErreursAEnvoyer = {};
    const String xml = XmlDe(sansErreur, u"Cas");
    EXPECT_NE(String::npos, xml.find(u"<ErreursAEnvoyer/>"));
    TypeParamAuthCas neuf;
    neuf.DeserialiserDepuisXml(Lu(xml).Get());
    EXPECT_TRUE(neuf.ErreursAEnvoyer == kErreursAuthentificationParDefaut);
    // ... and settings with another set keep it.
    TypeParamAuthCas autre;
    autre.ErreursAEnvoyer = {eCAS_Conf_RNE};
    autre.DeserialiserDepuisXml(Lu(xml).Get());
    EXPECT_TRUE(autre.ErreursAEnvoyer == TypeListeErreursAuthentification{eCAS_Conf_RNE});

    // Names that are no member are skipped and journalled; the set is exactly the others.
    const String inconnus = u"<Cas><ErreursAEnvoyer><TypeErreurCAS>eCAS_Inconnue</TypeErreurCAS>"
                            u"<TypeErreurCAS>eCAS_TicketManquant</TypeErreurCAS>"
                            u"<TypeErreurCAS>Élève</TypeErreurCAS></ErreursAEnvoyer></Cas>";
    Ref<TJournalLecture> journal(Creer<TJournalLecture>());
    TypeParamAuthCas lu;
    lu.DeserialiserDepuisXml(Lu(inconnus).Get(), journal.Get());
    EXPECT_TRUE(lu.ErreursAEnvoyer == TypeListeErreursAuthentification{eCAS_TicketManquant});
    EXPECT_EQ((std::vector<String>{
                  u"TypeParamAuthCas : Erreur déserialisation valeur TypeErreurCAS : eCAS_Inconnue",
                  u"TypeParamAuthCas : Erreur déserialisation valeur TypeErreurCAS : Élève"}),
              journal->Lignes);
    // Without a journal too.
    TypeParamAuthCas sansJournal;
    sansJournal.DeserialiserDepuisXml(Lu(inconnus).Get());
    EXPECT_TRUE(sansJournal.ErreursAEnvoyer ==
                TypeListeErreursAuthentification{eCAS_TicketManquant});
}

TEST(Type_ParamAuthCas_, LibellesDesProfils) {
    const std::vector<String> attendus = {u"Inconnu",
                                          u"Enseignants",
                                          u"Élèves",
                                          u"Parents",
                                          u"Entreprise (Maîtres de stage)",
                                          u"Académie (Inspecteurs pédagogiques)",
                                          u"Vie Scolaire ou Direction (Personnels)",
                                          u"Appariteurs"};
    for (size_t i = 0; i < attendus.size(); ++i)
        EXPECT_EQ(attendus[i], Type_ParamAuthCas::LibelleProfilUtilisateur(
                                   static_cast<TypeProfilUtilisateur>(i)));
}

TEST(Type_ParamAuthWsFed_, XmlReferenceEtAllerRetour) {
    const TypeParamAuthWsFed plein = WsFedPlein();
    const String xml = XmlDe(plein, u"WsFed");
    EXPECT_EQ(Reference("ParamAuthWsFedPlein.xml"), xml);
    TypeParamAuthWsFed lu;
    lu.DeserialiserDepuisXml(Lu(xml).Get());
    AttendreMemeRecord(plein, lu);
    EXPECT_EQ(plein.UrlLogin, lu.UrlLogin);
    ASSERT_EQ(2u, lu.Claims.size());
    EXPECT_EQ(plein.Claims[0].Uri, lu.Claims[0].Uri);
    EXPECT_EQ(u"UPN", lu.Claims[0].Description);
    // The fingerprint and the entity id are read, never written.
    EXPECT_TRUE(lu.FEmpreinteSHA1Chiffrement.empty() && lu.FEntityId.empty());
    TypeParamAuthWsFed avecEmpreinte;
    avecEmpreinte.DeserialiserDepuisXml(
        Lu(u"<WsFed><EmpreinteSHA1>AB12</EmpreinteSHA1><EntityId>urn:sp</EntityId></WsFed>").Get());
    EXPECT_EQ(u"AB12", avecEmpreinte.FEmpreinteSHA1Chiffrement);
    EXPECT_EQ(u"urn:sp", avecEmpreinte.FEntityId);
}

TEST(Type_ParamAuthWsFed_, XmlDesCorrespondances) {
    TypeParamAuthWsFed nomSeul;
    nomSeul.NamespacesAttributs[auwfNom] = u"urn:nom";
    const String xml = XmlDe(nomSeul, u"WsFed");
    EXPECT_NE(
        String::npos,
        xml.find(u"<Correspondances><Attribut Type=\"1\">urn:nom</Attribut></Correspondances>"));
    // Reading it sets that entry only: the others keep their values.
    TypeParamAuthWsFed lu;
    lu.NamespacesAttributs[auwfGroupe] = u"urn:groupe";
    lu.NamespacesAttributs[auwfNom] = u"urn:ancien";
    lu.DeserialiserDepuisXml(Lu(xml).Get());
    EXPECT_EQ(u"urn:nom", lu.NamespacesAttributs[auwfNom]);
    EXPECT_EQ(u"urn:groupe", lu.NamespacesAttributs[auwfGroupe]);
    EXPECT_TRUE(lu.NamespacesAttributs[auwfIdentifiantUnique].empty());

    // Without the metadata values, the reader keeps its login URL and claims.
    TypeParamAuthWsFed lecteur;
    lecteur.UrlLogin = u"https://sts.ex/ls";
    lecteur.Claims = {{u"urn:c", u"C"}};
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->AffecterRacineDocument(document->CreerElement(u"WsFed"));
    WsFedPlein().SerialiserDansXml(document->RacineDocument().Get(), false);
    EXPECT_EQ(String::npos, document->Xml().find(u"UrlLogin"));
    lecteur.DeserialiserDepuisXml(document->RacineDocument().Get());
    EXPECT_EQ(u"https://sts.ex/ls", lecteur.UrlLogin);
    ASSERT_EQ(1u, lecteur.Claims.size());
    EXPECT_EQ(u"urn:c", lecteur.Claims[0].Uri);
    EXPECT_EQ(WsFedPlein().URLMetadataServeur, lecteur.URLMetadataServeur);
}

// A Type that is not a decimal integer is the conversion error; one outside the attributes is
// refused too (it would index past the table). Either way the record is left as it was.
TEST(Type_ParamAuthWsFed_, TypeDAttributIncorrectRefuse) {
    const struct {
        const char16_t* type;
        bool accepte;
    } cas[] = {{u"0", true}, {u"5", true},    {u"6", false},          {u"-1", false}, {u"x", false},
               {u"", false}, {u"1.0", false}, {u"4294967297", false}, {u"255", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.type));
        const String xml =
            String(u"<WsFed><URLMetadataServeur>https://autre.ex</URLMetadataServeur>"
                   u"<Correspondances><Attribut Type=\"") +
            c.type + u"\">urn:lu</Attribut></Correspondances></WsFed>";
        TypeParamAuthWsFed p = WsFedPlein();
        if (c.accepte) {
            p.DeserialiserDepuisXml(Lu(xml).Get());
            EXPECT_EQ(u"https://autre.ex", p.URLMetadataServeur);
            continue;
        }
        EXPECT_THROW(p.DeserialiserDepuisXml(Lu(xml).Get()), EConvertError);
        const TypeParamAuthWsFed attendu = WsFedPlein();
        EXPECT_EQ(attendu.URLMetadataServeur, p.URLMetadataServeur);
        EXPECT_EQ(attendu.LoginDirect, p.LoginDirect);
        for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i)
            EXPECT_EQ(attendu.NamespacesAttributs.Elements[i], p.NamespacesAttributs.Elements[i]);
        EXPECT_EQ(attendu.FiltresGroupes[puEleves].Valeurs, p.FiltresGroupes[puEleves].Valeurs);
    }
}

TEST(Type_ParamAuthWsFed_, UrlFederationMetadata) {
    const struct {
        const char16_t* publique;
        const char16_t* attendu;
    } cas[] = {
        {u"https://h/hp/", u"https://h/hp/FederationMetadata/2007-06/FederationMetadata.xml"},
        {u"https://h/hp", u"https://h/hp/FederationMetadata/2007-06/FederationMetadata.xml"},
        {u"https://h/hp/?a=1",
         u"https://h/hp/FederationMetadata/2007-06/FederationMetadata.xml?a=1"},
        {u"https://h/hp?a=1&b=2",
         u"https://h/hp/FederationMetadata/2007-06/FederationMetadata.xml?a=1&b=2"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.attendu, TypeParamAuthWsFed().GetUrlFederationMetadata(c.publique))
            << plateforme::EnUtf8(c.publique);
}

TEST(Type_ParamAuthWsFed_, ValeursEnLigne) {
    using Type_ParamAuthWsFed::ChaineEnValeurs;
    using Type_ParamAuthWsFed::ValeursEnChaine;
    EXPECT_EQ((std::vector<String>{u"alpha", u"zeta"}), ChaineEnValeurs(u"zeta; alpha ;\talpha"));
    EXPECT_TRUE(ChaineEnValeurs(u";;; ;").empty());
    EXPECT_TRUE(ChaineEnValeurs(u"").empty());
    EXPECT_EQ(u"b;a", ValeursEnChaine({u"b", u"a"}));
    EXPECT_EQ(u"", ValeursEnChaine({}));
    EXPECT_EQ(u"FiltresPersonnelsTechinques",
              Type_ParamAuthWsFed::NomElementFiltre(puPersonnelsTechniques));
}

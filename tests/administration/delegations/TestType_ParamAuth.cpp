#include "administration/delegations/Type_ParamAuthCas.h"
#include "administration/delegations/Type_ParamAuthWsFed.h"

#include "communication/SerialisateurParametre.h"
#include "communication/SerialisationAuto.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/ImagesValeurs.h"
#include "serialization/formatters/BinaryFormatter.h"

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

TypeParamAuthCas CasPlein() {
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
    const TypeParamAuthCas casLu = ParLeFil(cas);
    EXPECT_EQ(casLu.IDModeleConfig, cas.IDModeleConfig);
    EXPECT_EQ(casLu.ModelePersonnalisee, cas.ModelePersonnalisee);
    EXPECT_EQ(casLu.LoginDirect, cas.LoginDirect);
    EXPECT_EQ(casLu.AccesInviteSansCAS, cas.AccesInviteSansCAS);
    EXPECT_EQ(casLu.DirectToutLeTemps, cas.DirectToutLeTemps);
    EXPECT_EQ(casLu.DirectPasDeReponse, cas.DirectPasDeReponse);
    EXPECT_EQ(casLu.ConfigStandard, cas.ConfigStandard);
    EXPECT_EQ(casLu.UrlServeurCas, cas.UrlServeurCas);
    EXPECT_EQ(casLu.UrlLoginCas, cas.UrlLoginCas);
    EXPECT_EQ(casLu.UrlValidationCas, cas.UrlValidationCas);
    EXPECT_EQ(casLu.UtiliserAttributLogin, cas.UtiliserAttributLogin);
    EXPECT_EQ(casLu.AttributLogin, cas.AttributLogin);
    EXPECT_EQ(casLu.ActiverEMail, cas.ActiverEMail);
    EXPECT_EQ(casLu.AdresseEMail, cas.AdresseEMail);
    EXPECT_TRUE(casLu.ErreursAEnvoyer == cas.ErreursAEnvoyer);

    const TypeParamAuthWsFed wsfed = WsFedPlein();
    const TypeParamAuthWsFed wsfedLu = ParLeFil(wsfed);
    EXPECT_EQ(wsfedLu.FEmpreinteSHA1Chiffrement, wsfed.FEmpreinteSHA1Chiffrement);
    EXPECT_EQ(wsfedLu.FEntityId, wsfed.FEntityId);
    EXPECT_EQ(wsfedLu.RechercheParIdentite, wsfed.RechercheParIdentite);
    EXPECT_EQ(wsfedLu.LoginDirect, wsfed.LoginDirect);
    EXPECT_EQ(wsfedLu.DirectToutLeTemps, wsfed.DirectToutLeTemps);
    EXPECT_EQ(wsfedLu.DirectPasDeReponse, wsfed.DirectPasDeReponse);
    EXPECT_EQ(wsfedLu.AccesInviteSansWsFed, wsfed.AccesInviteSansWsFed);
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i)
        EXPECT_EQ(wsfedLu.NamespacesAttributs.Elements[i], wsfed.NamespacesAttributs.Elements[i]);
    ASSERT_EQ(wsfedLu.Claims.size(), 2u);
    EXPECT_EQ(wsfedLu.Claims[1].Uri, wsfed.Claims[1].Uri);
    EXPECT_EQ(wsfedLu.Claims[1].Description, u"Nom");
    for (size_t i = 0; i < KNombreProfilsUtilisateur; ++i)
        EXPECT_EQ(wsfedLu.FiltresGroupes.Elements[i].Valeurs,
                  wsfed.FiltresGroupes.Elements[i].Valeurs);
    EXPECT_EQ(wsfedLu.URLMetadataServeur, wsfed.URLMetadataServeur);
    EXPECT_EQ(wsfedLu.UrlLogin, wsfed.UrlLogin);
}

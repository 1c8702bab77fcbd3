#include "http/serveur/AdminConfigHttp.h"

#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/crypto/Certificats.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/ConfigServeurHttp.h"
#include "platform/system/Sddl.h"
#include "platform/system/Sockets.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/Certificat.h"
#include "windows/TestCertificatServeur.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace {

using essais::MessageDe;

plateforme::SOCKADDR_STORAGE Adresse(const char16_t* ATexte) {
    plateforme::SOCKADDR_STORAGE adresse{};
    String texte = ATexte;
    int taille = sizeof(adresse);
    const int famille = texte[0] == u'[' ? AF_INET6 : AF_INET;
    if (plateforme::WSAStringToAddressW(texte.data(), famille, nullptr,
                                        reinterpret_cast<plateforme::SOCKADDR*>(&adresse),
                                        &taille) != 0)
        throw std::runtime_error("adresse");
    return adresse;
}

TypeLiaisonCertificat Liaison(const char16_t* AAdresse, const char16_t* AHote,
                              std::vector<uint8_t> AEmpreinte) {
    TypeLiaisonCertificat l;
    l.MasqueReseau = Adresse(AAdresse);
    l.Hote = AHote;
    l.EmpreinteCertificat = std::move(AEmpreinte);
    l.AppId = TGUID::Lire("{11111111-2222-3333-4444-555555555555}");
    return l;
}

// A SHA-1 hash that no certificate of the stores has.
const std::vector<uint8_t> kEmpreinteAbsente = {0xAB, 0xCD, 0x01, 0x23, 0, 0, 0, 0, 0, 0,
                                                0,    0,    0,    0,    0, 0, 0, 0, 0, 0};
const char16_t* const kTexteEmpreinteAbsente = u"ABCD012300000000000000000000000000000000";

// The machine root is the process's: each test starts from an empty store.
class AdminConfigHttp : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(plateforme::EnUtf8(plateforme::FichierConfigServeurHttp()));
        admin = std::make_unique<TAdminConfigHttp>();
    }
    void Reserver(const char16_t* APrefixe, const char16_t* ASddl = u"D:(A;;GX;;;WD)") {
        admin->CreerReservation(TypeReservationUrl::Create(APrefixe, ASddl));
    }
    std::unique_ptr<TAdminConfigHttp> admin;
};

TEST_F(AdminConfigHttp, DemarreEnModeConfiguration) {
    EXPECT_FALSE(admin->AccesRefuse());
    EXPECT_FALSE(admin->SansSupportHttpApi());
    EXPECT_TRUE(admin->SupporteSni());
    EXPECT_EQ(plateforme::FamilleDisponible(AF_INET), admin->IpV4Actif());
    EXPECT_EQ(plateforme::FamilleDisponible(AF_INET6), admin->IpV6Actif());
    admin->Terminer();
    // Once only: the destructor has nothing left to end.
    EXPECT_NO_THROW(admin->Terminer());
}

TEST_F(AdminConfigHttp, ReservationsCreeesListeesChercheesSupprimees) {
    Reserver(u"http://+:8080/vellary/");
    Reserver(u"https://serveur.exemple:8443/publication/", u"D:(A;;GA;;;BA)");
    const std::vector<TypeReservationUrl> liste = admin->ListerReservationsUrl();
    ASSERT_EQ(2u, liste.size());
    EXPECT_EQ(u"http://+:8080/vellary/", liste[0].PrefixeUrl);
    EXPECT_EQ(u"D:(A;;GX;;;WD)", liste[0].Sddl);
    EXPECT_EQ(u"+", liste[0].PrefixeUrlDecompose.NomServeur);
    EXPECT_EQ(8080, liste[0].PrefixeUrlDecompose.PortTcp);
    EXPECT_EQ(u"/vellary/", liste[0].PrefixeUrlDecompose.ParamUrl);
    EXPECT_TRUE(liste[1].PrefixeUrlDecompose.Https);

    TypeReservationUrl cherchee;
    cherchee.PrefixeUrl = u"https://serveur.exemple:8443/publication/";
    ASSERT_TRUE(admin->ChercherReservationParPrefixe(cherchee));
    EXPECT_EQ(u"D:(A;;GA;;;BA)", cherchee.Sddl);
    EXPECT_EQ(u"serveur.exemple", cherchee.PrefixeUrlDecompose.NomServeur);
    EXPECT_FALSE(admin->PrefixeUrlDejaReserve(u"http://+:8080/autre/"));

    admin->SupprimerReservation(liste[0]);
    EXPECT_FALSE(admin->PrefixeUrlDejaReserve(u"http://+:8080/vellary/"));
    EXPECT_EQ(1u, admin->ListerReservationsUrl().size());
    // The store outlives the object.
    admin.reset();
    EXPECT_EQ(1u, TAdminConfigHttp().ListerReservationsUrl().size());
}

TEST_F(AdminConfigHttp, ReservationExistanteJamaisRemplacee) {
    Reserver(u"http://+:8080/vellary/");
    Reserver(u"https://*:8443/publication/");
    struct Cas {
        const char16_t* Prefixe;
        String Message;
    };
    const Cas cas[] = {
        // The same prefix, with or without its final "/", in another case.
        {u"http://+:8080/vellary/", Format(RS_Doublon_S, {String(u"http://+:8080/vellary/")})},
        {u"http://+:8080/vellary", Format(RS_Doublon_S, {String(u"http://+:8080/vellary/")})},
        // One port serves one scheme: the message names both prefixes.
        {u"https://+:8080/vellary/", Format(RS_Conflit_SS, {String(u"https://+:8080/vellary/"),
                                                            String(u"http://+:8080/vellary/")})},
        {u"HTTP://*:8443/publication",
         Format(RS_Conflit_SS,
                {String(u"HTTP://*:8443/publication/"), String(u"https://*:8443/publication/")})},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Prefixe));
        EXPECT_EQ(c.Message, MessageDe([&] { Reserver(c.Prefixe); }));
    }
    EXPECT_EQ(2u, admin->ListerReservationsUrl().size());
    EXPECT_EQ(u"D:(A;;GX;;;WD)", [&] {
        TypeReservationUrl r;
        r.PrefixeUrl = u"http://+:8080/vellary/";
        admin->ChercherReservationParPrefixe(r);
        return r.Sddl;
    }());
}

TEST_F(AdminConfigHttp, EchecsDesChangementsAvecLeCode) {
    const String invalide = plateforme::SysErrorMessage(plateforme::ERROR_INVALID_PARAMETER);
    const String absent = plateforme::SysErrorMessage(plateforme::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Format(RS_EchecCreationReservation_SDS, {String(u"ftp://+:21/"), 87u, invalide}),
              MessageDe([&] { Reserver(u"ftp://+:21/"); }));
    EXPECT_EQ(Format(RS_EchecCreationReservation_SDS, {String(u"http://+:80/"), 87u, invalide}),
              MessageDe([&] { Reserver(u"http://+:80/", u"pas du SDDL"); }));
    const String texte = MessageDe(
        [&] { admin->SupprimerReservation(TypeReservationUrl::Create(u"http://+:81/x/", u"")); });
    EXPECT_EQ(Format(RS_EchecSuppressionReservation_SDS, {String(u"http://+:81/x/"), 2u, absent}),
              texte);
    EXPECT_NE(String::npos, texte.find(u"(0x00000002)"));

    TypeLiaisonCertificat liaison = Liaison(u"0.0.0.0:443", u"", kEmpreinteAbsente);
    liaison.ObjetCertificat = u"CN=essai";
    EXPECT_EQ(Format(RS_EchecSuppressionLiaison_SDS, {String(u"CN=essai"), 2u, absent}),
              MessageDe([&] { admin->SupprimerLiaisonCertificat(liaison); }));
    admin->CreerLiaisonCertificat(liaison);
    EXPECT_EQ(Format(RS_EchecCreationLiaison_SDS,
                     {String(u"CN=essai"), 183u,
                      plateforme::SysErrorMessage(plateforme::ERROR_ALREADY_EXISTS)}),
              MessageDe([&] { admin->CreerLiaisonCertificat(liaison); }));
}

TEST_F(AdminConfigHttp, StoreIlisibleNiLuNiRemplace) {
    Reserver(u"http://+:8080/vellary/");
    const std::string fichier = plateforme::EnUtf8(plateforme::FichierConfigServeurHttp());
    essais::EcrireFichier(fichier, std::string_view("X\tinconnu\n"));
    EXPECT_EQ(Format(RS_EchecInterrogation_DS, {13u, plateforme::SysErrorMessage(13)}),
              MessageDe([&] { admin->ListerReservationsUrl(); }));
    EXPECT_NE(String(), MessageDe([&] { Reserver(u"http://+:8081/"); }));
    EXPECT_EQ("X\tinconnu\n", essais::LireFichier(fichier));
}

TEST(ComparateurReservationsUrl, HttpsPuisHoteForteEnTeteFaibleEnQueuePuisPortEtChemin) {
    const char16_t* attendu[] = {
        u"https://+:443/b/",    u"https://+:8443/a/",  u"https://serveur:443/a/",
        u"https://*:443/a/",    u"http://+:80/a/",     u"http://+:80/b/",
        u"http://+:80/b/?x",    u"http://alpha:80/z/", u"http://beta:80/a/",
        u"http://beta:8080/a/", u"http://*:80/a/",     u"http://*:81/a/",
    };
    std::vector<TypeReservationUrl> liste;
    for (const char16_t* prefixe :
         {attendu[9], attendu[3], attendu[6], attendu[11], attendu[0], attendu[7], attendu[4],
          attendu[2], attendu[10], attendu[5], attendu[1], attendu[8]})
        liste.push_back(TypeReservationUrl::Create(prefixe, u"D:(A;;GX;;;WD)"));
    TAdminConfigHttp::TrierListeReservationsUrl(liste);
    ASSERT_EQ(std::size(attendu), liste.size());
    for (size_t i = 0; i < liste.size(); ++i)
        EXPECT_EQ(attendu[i], liste[i].PrefixeUrl) << i;
    // Equal prefixes compare equal; paths compare with their case.
    const TypeReservationUrl plus = TypeReservationUrl::Create(u"http://+:80/a/", u"");
    EXPECT_EQ(0, TComparateurReservationsUrl::Compare(plus, plus));
    EXPECT_NE(0, TComparateurReservationsUrl::Compare(
                     plus, TypeReservationUrl::Create(u"http://+:80/A/", u"")));
}

TEST(ReservationUrl, PrefixeIndecomposableToutVide) {
    const TypeReservationUrl r = TypeReservationUrl::Create(u"pas une url", u"");
    EXPECT_EQ(u"pas une url", r.PrefixeUrl);
    EXPECT_EQ(String(), r.PrefixeUrlDecompose.NomServeur);
    EXPECT_EQ(0, r.PrefixeUrlDecompose.PortTcp);
    EXPECT_EQ(String(), r.PrefixeUrlDecompose.ParamUrl);
}

String NomUtilisateurCourant() {
    char nomHote[256] = {};
    gethostname(nomHote, sizeof(nomHote) - 1);
    std::string hote = nomHote;
    hote = hote.substr(0, hote.find('.'));
    const passwd* p = getpwuid(geteuid());
    return plateforme::DeUtf8(hote + "\\" + (p ? p->pw_name : ""));
}

TEST(SddlEnClair, UneLigneParEntreeOuRienDuTout) {
    const String moi = NomUtilisateurCourant();
    const String sidMoi = plateforme::EcrireSidSddl(plateforme::SidUtilisateurUnix(geteuid()));
    struct Cas {
        String Sddl;
        String Texte;
    };
    const Cas cas[] = {
        {u"D:(A;;GX;;;WD)", u"Tout le monde peut écouter"},
        {u"D:(A;;GR;;;BU)(A;;GW;;;SY)(A;;GA;;;BA)",
         u"BUILTIN\\Utilisateurs peut lire\r\nAUTORITE NT\\Système peut déléguer\r\n"
         u"BUILTIN\\Administrateurs peut écouter et déléguer"},
        {u"D:(D;;GR;;;NS)(D;;GW;;;LS)(D;;GX;;;AU)(D;;GA;;;IU)",
         u"AUTORITE NT\\SERVICE RÉSEAU ne peut pas lire\r\n"
         u"AUTORITE NT\\SERVICE LOCAL ne peut pas déléguer\r\n"
         u"AUTORITE NT\\Utilisateurs authentifiés ne peut pas écouter\r\n"
         u"AUTORITE NT\\INTERACTIF ne peut ni écouter, ni déléguer"},
        // A Unix account by its name, an unknown SID by its text.
        {u"D:(A;;GX;;;" + sidMoi + u")", moi + u" peut écouter"},
        {u"D:(A;;GX;;;S-1-5-21-1-2-3-1001)", u"S-1-5-21-1-2-3-1001 peut écouter"},
        {u"O:BA", RS_DaclVide},
        {u"D:NO_ACCESS_CONTROL", RS_DaclNulle},
        // Another mask, another type, an empty DACL, an unreadable text: nothing.
        {u"D:(A;;GX;;;WD)(A;;GXGR;;;BA)", u""},
        {u"D:(A;;FA;;;WD)", u""},
        {u"D:(OA;;GX;;;WD)", u""},
        {u"D:", u""},
        {u"ceci n'est pas du SDDL", u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Sddl));
        EXPECT_EQ(c.Texte, TAdminConfigHttp::SddlEnClair(c.Sddl, false));
        // The SDDL after a blank line, even after an empty text.
        EXPECT_EQ(c.Texte + u"\r\n\r\nSDDL : " + c.Sddl,
                  TAdminConfigHttp::SddlEnClair(c.Sddl, true));
    }
    // The object entry reads: its type alone empties the text.
    plateforme::TDescripteurSddl objet;
    EXPECT_TRUE(plateforme::LireSddl(u"D:(OA;;GX;;;WD)", objet));
    const std::vector<String> droits = TAdminConfigHttp::DroitsEnClair(
        {TypeReservationUrl::Create(u"http://+:80/", u"D:(A;;GX;;;WD)"),
         TypeReservationUrl::Create(u"http://+:81/", u"D:NO_ACCESS_CONTROL")},
        false);
    EXPECT_EQ((std::vector<String>{u"Tout le monde peut écouter", RS_DaclNulle}), droits);
}

TEST_F(AdminConfigHttp, LiaisonsParHotePuisParAdresseChampsCalcules) {
    admin->CreerLiaisonCertificat(Liaison(u"0.0.0.0:443", u"", kEmpreinteAbsente));
    admin->CreerLiaisonCertificat(Liaison(u"192.168.1.20:8443", u"", kEmpreinteAbsente));
    admin->CreerLiaisonCertificat(Liaison(u"[::]:443", u"", kEmpreinteAbsente));
    admin->CreerLiaisonCertificat(Liaison(u"[fe80::1]:9443", u"", kEmpreinteAbsente));
    admin->CreerLiaisonCertificat(Liaison(u"0.0.0.0:443", u"serveur.exemple", kEmpreinteAbsente));
    // The same host on another port, another host on the same port.
    admin->CreerLiaisonCertificat(Liaison(u"0.0.0.0:444", u"serveur.exemple", kEmpreinteAbsente));
    admin->CreerLiaisonCertificat(Liaison(u"0.0.0.0:443", u"autre.exemple", kEmpreinteAbsente));
    const std::vector<TypeLiaisonCertificat> liste = admin->ListerLiaisonsCertificats();
    struct Attendu {
        const char16_t* Hote;
        const char16_t* Port;
    };
    const Attendu attendu[] = {
        {u"serveur.exemple", u"443"},
        {u"serveur.exemple", u"444"},
        {u"autre.exemple", u"443"},
        {u"Hôte par défaut pour IP v4", u"443"},
        {u"Masque réseau IP v4 : 192.168.1.20", u"8443"},
        {u"Hôte par défaut pour IP v6", u"443"},
        {u"Masque réseau IP v6 : fe80::1", u"9443"},
    };
    ASSERT_EQ(std::size(attendu), liste.size());
    for (size_t i = 0; i < liste.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attendu[i].Hote, liste[i].StrHote);
        EXPECT_EQ(attendu[i].Port, liste[i].StrPortTcp);
        EXPECT_EQ(u"Certificat introuvable " + String(kTexteEmpreinteAbsente),
                  liste[i].ObjetCertificat);
        EXPECT_EQ(kEmpreinteAbsente, liste[i].EmpreinteCertificat);
        EXPECT_EQ(TGUID::Lire("{11111111-2222-3333-4444-555555555555}"), liste[i].AppId);
    }
    // A host is the key with its port, whatever its case; deleting takes one binding.
    EXPECT_NE(String(), MessageDe([&] {
                  admin->CreerLiaisonCertificat(
                      Liaison(u"0.0.0.0:443", u"SERVEUR.exemple", kEmpreinteAbsente));
              }));
    admin->SupprimerLiaisonCertificat(Liaison(u"0.0.0.0:443", u"serveur.exemple", {}));
    admin->SupprimerLiaisonCertificat(Liaison(u"[::]:443", u"", {}));
    EXPECT_EQ(5u, admin->ListerLiaisonsCertificats().size());
}

TEST_F(AdminConfigHttp, SansSniLesLiaisonsParHoteNeSontPasListees) {
    admin->CreerLiaisonCertificat(Liaison(u"0.0.0.0:443", u"serveur.exemple", kEmpreinteAbsente));
    admin->CreerLiaisonCertificat(Liaison(u"0.0.0.0:443", u"", kEmpreinteAbsente));
    const TypeRestrictionsApiWindows avant = RestrictionsApiWindows::Restrictions();
    TypeRestrictionsApiWindows r = avant;
    r.SansSupportSni = true;
    RestrictionsApiWindows::DefinirRestrictions(r);
    TAdminConfigHttp ancien;
    EXPECT_FALSE(ancien.SupporteSni());
    EXPECT_EQ(1u, ancien.ListerLiaisonsCertificats().size());
    // Under Wine nothing is queried.
    r.SansSupportHttpApi = true;
    RestrictionsApiWindows::DefinirRestrictions(r);
    TAdminConfigHttp wine;
    RestrictionsApiWindows::DefinirRestrictions(avant);
    EXPECT_TRUE(wine.SansSupportHttpApi());
    EXPECT_TRUE(wine.ListerLiaisonsCertificats().empty());
    EXPECT_TRUE(wine.ListerReservationsUrl().empty());
}

TEST_F(AdminConfigHttp, VerificationDuPort) {
    admin->CreerLiaisonCertificat(Liaison(u"0.0.0.0:443", u"", kEmpreinteAbsente));
    EXPECT_EQ(u"La liaison pour Hôte par défaut pour IP v4:443 est invalide : " +
                  String(RS_CertificatIntrouvable),
              MessageDe([&] { admin->VerifierLiaisonsCertificatsAveclePort(443); }));
    EXPECT_EQ(u"Aucune liaison avec un certificat n'a été définie pour le port 8443.",
              MessageDe([&] { admin->VerifierLiaisonsCertificatsAveclePort(8443); }));
}

TEST_F(AdminConfigHttp, CertificatDuMagasinNommeEtTesteCommeServeur) {
    ASSERT_TRUE(essais::ExecuterDans(
        essais::DossierEssai(),
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout s.key "
        "-out s.pem -days 30 -subj '/CN=publication.exemple' "
        "-addext extendedKeyUsage=serverAuth"));
    plateforme::PCCERT_CONTEXT contexte =
        plateforme::ContexteDepuisPem(essais::LireFichier(essais::DossierEssai() + "/s.pem"));
    ASSERT_NE(nullptr, contexte);
    // Without its key: the test of a server certificate refuses it.
    const Ref<ICertificat> certificat = Certificat::CreerCertificat(contexte, false);
    Certificat::OuvrirMagasinSysteme(u"MY", true)->Ajouter(certificat, u"");
    const std::vector<uint8_t> empreinte =
        certificat->Empreinte(plateforme::BCRYPT_SHA1_ALG_HANDLE);
    admin->CreerLiaisonCertificat(Liaison(u"0.0.0.0:443", u"publication.exemple", empreinte));
    // In another store it is not found.
    TypeLiaisonCertificat ailleurs = Liaison(u"0.0.0.0:8443", u"", empreinte);
    ailleurs.NomMagasin = u"CA";
    admin->CreerLiaisonCertificat(ailleurs);

    const std::vector<TypeLiaisonCertificat> liste = admin->ListerLiaisonsCertificats();
    ASSERT_EQ(2u, liste.size());
    EXPECT_EQ(u"publication.exemple", liste[0].ObjetCertificat);
    EXPECT_EQ(u"Certificat introuvable " +
                  plateforme::OctetsEnHexa(empreinte.data(), empreinte.size(), true),
              liste[1].ObjetCertificat);
    EXPECT_EQ(u"La liaison pour publication.exemple:443 est invalide : " +
                  String(RS_CertificatSansClePrivee),
              MessageDe([&] { admin->VerifierLiaisonsCertificatsAveclePort(443); }));
}

} // namespace

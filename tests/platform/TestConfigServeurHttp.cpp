#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/ComptesSid.h"
#include "platform/system/ConfigServeurHttp.h"
#include "platform/system/Sddl.h"
#include "platform/system/Sockets.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

using namespace plateforme;

namespace {

SOCKADDR_STORAGE Adresse(const char16_t* ATexte) {
    SOCKADDR_STORAGE adresse{};
    String texte = ATexte;
    int taille = sizeof(adresse);
    EXPECT_EQ(0, WSAStringToAddressW(texte.data(), texte[0] == u'[' ? AF_INET6 : AF_INET, nullptr,
                                     reinterpret_cast<SOCKADDR*>(&adresse), &taille));
    return adresse;
}

TLiaisonCertificatHttp Liaison(const char16_t* AAdresse, const char16_t* AHote) {
    TLiaisonCertificatHttp l;
    l.Adresse = Adresse(AAdresse);
    l.Hote = AHote;
    l.Empreinte = {0x01, 0xAB};
    l.AppId = TGUID::Lire("{11111111-2222-3333-4444-555555555555}");
    l.NomMagasin = u"MY";
    return l;
}

// The machine root is the process's: each test starts from an empty store.
class ConfigServeurHttp : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove(Fichier()); }
    static std::string Fichier() { return EnUtf8(FichierConfigServeurHttp()); }
};

TEST_F(ConfigServeurHttp, ModeConfigurationSeul) {
    EXPECT_EQ(ERROR_INVALID_PARAMETER, HttpTerminate(HTTP_INITIALIZE_CONFIG, nullptr));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, HttpInitialize({1, 0}, HTTP_INITIALIZE_CONFIG, nullptr));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, HttpInitialize({2, 0}, HTTP_INITIALIZE_SERVER, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, HttpInitialize({2, 0}, HTTP_INITIALIZE_CONFIG, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, HttpTerminate(HTTP_INITIALIZE_CONFIG, nullptr));
}

TEST_F(ConfigServeurHttp, EntreesRefusees) {
    struct Cas {
        const char16_t* Prefixe;
        const char16_t* Sddl;
    };
    const Cas cas[] = {
        {u"ftp://+:21/", u"D:(A;;GX;;;WD)"},       {u"http://+/", u"D:(A;;GX;;;WD)"},
        {u"http://+:0/", u"D:(A;;GX;;;WD)"},       {u"http://+:65536/", u"D:(A;;GX;;;WD)"},
        {u"http://+:80", u"D:(A;;GX;;;WD)"},       {u"http://:80/", u"D:(A;;GX;;;WD)"},
        {u"http://+:80/a\tb/", u"D:(A;;GX;;;WD)"}, {u"http://+:80/", u"pas du SDDL"},
        {u"http://+:80/", u"D:(A;;GX;;;WD)\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Prefixe));
        EXPECT_EQ(ERROR_INVALID_PARAMETER, AjouterReservationUrlHttp({c.Prefixe, c.Sddl}));
    }
    TLiaisonCertificatHttp sansPort = Liaison(u"1.2.3.4", u"");
    TLiaisonCertificatHttp sansEmpreinte = Liaison(u"1.2.3.4:443", u"");
    sansEmpreinte.Empreinte.clear();
    TLiaisonCertificatHttp trop = Liaison(u"1.2.3.4:443", u"");
    trop.Empreinte.assign(65, 1);
    TLiaisonCertificatHttp autreFamille = Liaison(u"1.2.3.4:443", u"");
    autreFamille.Adresse.ss_family = AF_UNIX;
    for (const TLiaisonCertificatHttp& l :
         {sansPort, sansEmpreinte, trop, autreFamille, Liaison(u"0.0.0.0:443", u"a b"),
          Liaison(u"0.0.0.0:443", u"a:1"), Liaison(u"0.0.0.0:0", u"hote")})
        EXPECT_EQ(ERROR_INVALID_PARAMETER, AjouterLiaisonCertificatHttp(l));
    EXPECT_FALSE(std::filesystem::exists(Fichier()));
}

TEST_F(ConfigServeurHttp, FichierDansSonFormatEtRelu) {
    ASSERT_EQ(ERROR_SUCCESS, AjouterReservationUrlHttp({u"http://+:80/a/", u"D:(A;;GX;;;WD)"}));
    ASSERT_EQ(ERROR_SUCCESS, AjouterLiaisonCertificatHttp(Liaison(u"[::1]:443", u"")));
    // A binding by host keeps only its port.
    ASSERT_EQ(ERROR_SUCCESS, AjouterLiaisonCertificatHttp(Liaison(u"10.0.0.1:8443", u"Hote.ex")));
    EXPECT_EQ("R\thttp://+:80/a/\tD:(A;;GX;;;WD)\n"
              "L\t[::1]:443\t01AB\t{11111111-2222-3333-4444-555555555555}\tMY\n"
              "S\tHote.ex:8443\t01AB\t{11111111-2222-3333-4444-555555555555}\tMY\n",
              essais::LireFichier(Fichier()));

    TReservationUrlHttp r;
    EXPECT_EQ(ERROR_SUCCESS, ChercherReservationUrlHttp(u"HTTP://+:80/A", r));
    EXPECT_EQ(u"http://+:80/a/", r.Prefixe);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, ChercherReservationUrlHttp(u"https://+:80/a/", r));
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, LireReservationUrlHttp(1, r));

    TLiaisonCertificatHttp l;
    ASSERT_EQ(ERROR_SUCCESS, LireLiaisonCertificatHttp(true, 0, l));
    EXPECT_EQ(u"Hote.ex", l.Hote);
    EXPECT_EQ(AF_INET, l.Adresse.ss_family);
    const auto& v4 = reinterpret_cast<const SOCKADDR_IN&>(l.Adresse);
    EXPECT_EQ(8443, ntohs(v4.sin_port));
    EXPECT_EQ(0u, v4.sin_addr.s_addr);
    ASSERT_EQ(ERROR_SUCCESS, LireLiaisonCertificatHttp(false, 0, l));
    EXPECT_EQ(AF_INET6, l.Adresse.ss_family);
    EXPECT_EQ((std::vector<uint8_t>{0x01, 0xAB}), l.Empreinte);
    EXPECT_EQ(u"MY", l.NomMagasin);
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, LireLiaisonCertificatHttp(false, 1, l));

    // The same address in another spelling is the same key.
    EXPECT_EQ(ERROR_ALREADY_EXISTS,
              AjouterLiaisonCertificatHttp(Liaison(u"[0:0:0:0:0:0:0:1]:443", u"")));
    EXPECT_EQ(ERROR_SUCCESS, SupprimerLiaisonCertificatHttp(Liaison(u"[::1]:443", u"")));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, SupprimerLiaisonCertificatHttp(Liaison(u"[::1]:443", u"")));
    EXPECT_EQ(ERROR_SUCCESS, SupprimerReservationUrlHttp(u"http://+:80/a"));
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, LireReservationUrlHttp(0, r));
}

TEST(ComptesSid, ConnusInconnusEtComptesUnix) {
    struct Cas {
        const char16_t* Sid;
        bool Connu;
        const char16_t* Domaine;
        const char16_t* Nom;
    };
    const Cas cas[] = {
        {u"WD", true, u"", u"Tout le monde"},
        {u"SY", true, u"AUTORITE NT", u"Système"},
        {u"BA", true, u"BUILTIN", u"Administrateurs"},
        {u"S-1-5-21-1-2-3-1001", false, u"", u""},
        // A uid that no account has.
        {u"S-1-22-1-4000000000", false, u"", u""},
        {u"S-1-22-3-0", false, u"", u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Sid));
        String domaine, nom;
        ASSERT_EQ(c.Connu, NommerCompteSid(SidDepuisTexte(c.Sid), domaine, nom));
        EXPECT_EQ(c.Domaine, domaine);
        EXPECT_EQ(c.Nom, nom);
    }
    String domaine, nom;
    ASSERT_TRUE(NommerCompteSid(SidUtilisateurUnix(0), domaine, nom));
    EXPECT_EQ(DeUtf8(getpwuid(0)->pw_name), nom);
    EXPECT_FALSE(domaine.empty());
    ASSERT_TRUE(NommerCompteSid(SidGroupeUnix(0), domaine, nom));
    EXPECT_EQ(DeUtf8(getgrgid(0)->gr_name), nom);
    // Never an alias.
    EXPECT_EQ(u"S-1-1-0", TexteDuSid(SidDepuisTexte(u"WD")));
}

} // namespace

// The log-in's challenge and response against the openssl command line: digests, the login
// cipher and its proof, and the server's enciphered answer, each computed by openssl from
// texts written here by hand (the normalised login included), never by our own routines.

#include "foundation/text/Hexa.h"
#include "platform/rtl/Chaines.h"
#include "sessions/passwords/DefiLogin.h"
#include "tests/support/Outils.h"
#include "windows/Chiffrement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using essais::ExecuterDans;

class DefiLoginOpenssl : public ::testing::Test {
protected:
    std::string Dossier = essais::SousDossierEssai("DefiLogin");

    // openssl dgst of the bytes: lower-case hexadecimal.
    std::string Empreinte(const char* AAlgo, const std::string& AOctets) {
        essais::EcrireFichier(Dossier + "/entree", AOctets);
        EXPECT_TRUE(ExecuterDans(Dossier, std::string("openssl dgst -") + AAlgo +
                                              " -r entree | cut -c1-96 | cut -d' ' -f1 >sortie"));
        std::string r = essais::LireFichier(Dossier + "/sortie");
        while (!r.empty() && (r.back() == '\n' || r.back() == ' '))
            r.pop_back();
        return r;
    }
    // openssl enc -aes-256-cbc with that key and IV (hexadecimal).
    TBytes Chiffrer(const std::string& ACle, const std::string& AIv, const TBytes& AClair) {
        essais::EcrireFichier(Dossier + "/clair", AClair);
        EXPECT_TRUE(ExecuterDans(Dossier, "openssl enc -aes-256-cbc -K " + ACle + " -iv " + AIv +
                                              " -in clair -out chiffre"));
        const std::string c = essais::LireFichier(Dossier + "/chiffre");
        return TBytes(c.begin(), c.end());
    }
    // The key and IV of the login cipher: SHA-384 of the phrase, cut 32 + 16.
    void CleEtIv(const std::string& APhrase, std::string& ACle, std::string& AIv) {
        const std::string h = Empreinte("sha384", APhrase);
        ASSERT_EQ(h.size(), 96u);
        ACle = h.substr(0, 64);
        AIv = h.substr(64, 32);
    }
};

std::string Majuscules(std::string ATexte) {
    for (char& c : ATexte)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return ATexte;
}

TBytes DeHexa(const std::string& AHexa) {
    TBytes r;
    EXPECT_TRUE(Hexa::TryHexaEnTableau(plateforme::DeUtf8(AHexa), r));
    return r;
}

const std::string kEmpreinteMotDePasse =
    "2CEEC9FEE13E9EB44D8A2725A36A58570648A59CC2BCD2C99F274DFCC1945730";
const TBytes kAlea = {0x3a, 0x91, 0x00, 0x7f, 0xe4, 0x22, 0x5b, 0xc8, 0x10, 0x66, 0xff,
                      0x01, 0x9d, 0x40, 0x87, 0x2e, 0x73, 0xb5, 0x0c, 0xda, 0x58, 0x19,
                      0xa6, 0xef, 0x34, 0x02, 0xc1, 0x7b, 0x95, 0x6d, 0x28, 0xe0};

TEST_F(DefiLoginOpenssl, EmpreinteLoginNormalisee) {
    // The typed login, and by hand its text with case and accents ignored.
    const struct {
        const char* Saisi;
        const char* Normalise;
    } cas[] = {{"Élève.Dupont", "eleve.dupont"},
               {"ÉLÈVE.DUPONT", "eleve.dupont"},
               {"eleve.dupont", "eleve.dupont"},
               {"  Ça Ñoño ", "ca nono"},
               {"admin", "admin"}};
    for (const auto& c : cas) {
        const TBytes empreinte = OffuscationMemoire::Desoffusquer(
            DefiLogin::EmpreinteLogin(TypeLoginOffusque::Create(plateforme::DeUtf8(c.Saisi))));
        EXPECT_EQ(plateforme::EnUtf8(Hexa::OctetsEnHexa(empreinte, false)),
                  Empreinte("sha256", std::string("$") + c.Normalise + "$"))
            << c.Saisi;
    }
}

TEST_F(DefiLoginOpenssl, EmpreinteMotDePasseSalee) {
    // The password is normalised when the server compares passwords with any option; the
    // salt never is.
    const struct {
        const char* MotDePasse;
        const char* Sel;
        TCompareOptions Mode;
        const char* Hache; // salt + password as hashed, by hand
    } cas[] = {{"MotDePasse-É", "Sel#1", {}, "Sel#1MotDePasse-É"},
               {"MotDePasse-É", "Sel#1", {coIgnoreCase}, "Sel#1motdepasse-e"},
               {"MotDePasse-É", "Sel#1", {coIgnoreCase, coIgnoreNonSpace}, "Sel#1motdepasse-e"},
               {"secret", "", {}, "secret"}};
    for (const auto& c : cas) {
        const TypeMotDePasseOffusque empreinte = DefiLogin::EmpreinteMotDePasse(
            TypeMotDePasseOffusque::Create(plateforme::DeUtf8(c.MotDePasse)),
            TypeMotDePasseOffusque::Create(plateforme::DeUtf8(c.Sel)), c.Mode);
        EXPECT_EQ(plateforme::EnUtf8(empreinte.EnClair()), Majuscules(Empreinte("sha256", c.Hache)))
            << c.Hache;
    }
}

TEST_F(DefiLoginOpenssl, ChiffreurLoginEtPreuve) {
    // The login goes into the key normalised with the server's own login options.
    const struct {
        const char* Saisi;
        TCompareOptions Mode;
        const char* Normalise;
    } cas[] = {{"Élève.Dupont", {coIgnoreCase, coIgnoreNonSpace}, "eleve.dupont"},
               {"ÉLÈVE.DUPONT", {coIgnoreCase, coIgnoreNonSpace}, "eleve.dupont"},
               {"Élève.Dupont", {coIgnoreCase}, "élève.dupont"},
               {"Élève.Dupont", {}, "Élève.Dupont"},
               // The Turkish dotted and dotless i become i and I under any option.
               {"Yıldız.İnan", {coIgnoreCase}, "yildiz.inan"},
               {"Yıldız.İnan", {coIgnoreNonSpace}, "Yildiz.Inan"},
               {"Yıldız.İnan", {}, "Yıldız.İnan"}};
    const TypeMotDePasseOffusque empreinte =
        TypeMotDePasseOffusque::Create(plateforme::DeUtf8(kEmpreinteMotDePasse));
    for (const auto& c : cas) {
        std::string cle, iv;
        CleEtIv(std::string("$") + c.Normalise + "-" + kEmpreinteMotDePasse + "$", cle, iv);
        const Ref<IChiffreur> chiffreur = DefiLogin::CreerChiffreurAuthentification(
            TypeLoginOffusque::Create(plateforme::DeUtf8(c.Saisi)), c.Mode, empreinte);
        const TBytes preuve = DefiLogin::CalculerPreuve(*chiffreur, kAlea);
        EXPECT_EQ(preuve, Chiffrer(cle, iv, kAlea)) << c.Saisi;
        EXPECT_TRUE(DefiLogin::VerifierPreuve(*chiffreur, kAlea, preuve));
        TBytes autre = kAlea;
        autre[0] ^= 1;
        EXPECT_FALSE(DefiLogin::VerifierPreuve(*chiffreur, autre, preuve));
    }
    // Another password digest gives another key: the proof does not check.
    const Ref<IChiffreur> bon = DefiLogin::CreerChiffreurAuthentification(
        TypeLoginOffusque::Create(u"admin"), DefiLogin::KModeNormalisation, empreinte);
    const Ref<IChiffreur> faux = DefiLogin::CreerChiffreurAuthentification(
        TypeLoginOffusque::Create(u"admin"), DefiLogin::KModeNormalisation,
        TypeMotDePasseOffusque::Create(
            u"69110CEFBFEA018DFEF9E466ADFC18174F85539AE281711825C1C186CB448384"));
    EXPECT_FALSE(DefiLogin::VerifierPreuve(*bon, kAlea, DefiLogin::CalculerPreuve(*faux, kAlea)));
    EXPECT_FALSE(
        DefiLogin::VerifierPreuve(*bon, TBytes(), DefiLogin::CalculerPreuve(*bon, TBytes())));
}

TEST_F(DefiLoginOpenssl, ReponseAuthentificationDechiffree) {
    std::string cle, iv;
    CleEtIv("$admin-" + kEmpreinteMotDePasse + "$", cle, iv);
    const Ref<IChiffreur> chiffreur = DefiLogin::CreerChiffreurAuthentification(
        TypeLoginOffusque::Create(u"Admin"), DefiLogin::KModeNormalisation,
        TypeMotDePasseOffusque::Create(plateforme::DeUtf8(kEmpreinteMotDePasse)));

    const TBytes secret =
        DeHexa("00112233445566778899aabbccddeeff0123456789abcdef0011223344556677");
    // The user 0x01020304 (little-endian), a first super-administrator needed, the secret.
    const TBytes clair = DeHexa("0403020101"
                                "00112233445566778899aabbccddeeff0123456789abcdef0011223344556677");
    TypeReponseAuthentificationASUtilisateur reponse;
    ASSERT_TRUE(DefiLogin::LireReponseChiffree(*chiffreur, Chiffrer(cle, iv, clair), reponse));
    EXPECT_EQ(reponse.IdentUtilisateur, 0x01020304u);
    EXPECT_TRUE(reponse.NecessiteCreationSuperAdministrateur);
    EXPECT_EQ(reponse.SecretChiffrement, secret);
    EXPECT_EQ(DefiLogin::EncoderReponseAuthentification(reponse), clair);

    // Five bytes are the least answer: no secret; four are not an answer.
    const struct {
        TBytes Clair;
        bool Valide;
    } cas[] = {{{0x2a, 0, 0, 0, 0}, true}, {{0x2a, 0, 0, 0}, false}, {{}, false}};
    for (const auto& c : cas) {
        // What an earlier answer left in the record never survives a short one.
        TypeReponseAuthentificationASUtilisateur r{9, true, {1, 2, 3}};
        EXPECT_EQ(DefiLogin::LireReponseChiffree(*chiffreur, Chiffrer(cle, iv, c.Clair), r),
                  c.Valide)
            << c.Clair.size();
        if (!c.Valide) {
            EXPECT_EQ(r.IdentUtilisateur, 0u);
            EXPECT_FALSE(r.NecessiteCreationSuperAdministrateur);
            EXPECT_TRUE(r.SecretChiffrement.empty());
        } else {
            EXPECT_EQ(r.IdentUtilisateur, 42u);
            EXPECT_FALSE(r.NecessiteCreationSuperAdministrateur);
            EXPECT_TRUE(r.SecretChiffrement.empty());
        }
    }

    // What a server that does not know the password (or the key) sends does not open.
    std::string autreCle, autreIv;
    CleEtIv("$admin-" + Majuscules(Empreinte("sha256", "autre")) + "$", autreCle, autreIv);
    TypeReponseAuthentificationASUtilisateur r;
    EXPECT_FALSE(DefiLogin::LireReponseChiffree(*chiffreur, Chiffrer(autreCle, autreIv, clair), r));
    EXPECT_FALSE(DefiLogin::LireReponseChiffree(*chiffreur, TBytes(31, 0x5a), r));
    EXPECT_FALSE(DefiLogin::LireReponseChiffree(*chiffreur, TBytes(), r));
}

TEST_F(DefiLoginOpenssl, ReponseLoginAutomatique) {
    // A test key, never the product's: the automatic answer is AES-256-CBC with a zero IV.
    const std::string cle = "0f1e2d3c4b5a69788796a5b4c3d2e1f000112233445566778899aabbccddeeff";
    const TBytes clair = {0x07, 0x00, 0x00, 0x00, 0x00, 0xde, 0xad, 0xbe, 0xef};
    const Ref<IChiffreur> chiffreur = DefiLogin::CreerChiffreurLoginAutomatique(DeHexa(cle));
    TypeReponseAuthentificationASUtilisateur r;
    ASSERT_TRUE(
        DefiLogin::LireReponseChiffree(*chiffreur, Chiffrer(cle, std::string(32, '0'), clair), r));
    EXPECT_EQ(r.IdentUtilisateur, 7u);
    EXPECT_EQ(r.SecretChiffrement, (TBytes{0xde, 0xad, 0xbe, 0xef}));
    EXPECT_EQ(chiffreur->Chiffrer(clair), Chiffrer(cle, std::string(32, '0'), clair));
}

} // namespace

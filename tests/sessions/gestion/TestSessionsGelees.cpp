// The token key against the openssl command line, and the frozen-sessions dictionary.

#include "sessions/gestion/SessionsGelees.h"

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hexa(const TBytes& AOctets) {
    static constexpr char kChiffres[] = "0123456789abcdef";
    std::string texte;
    for (uint8_t o : AOctets) {
        texte += kChiffres[o >> 4];
        texte += kChiffres[o & 0x0F];
    }
    return texte;
}

// The hexadecimal digest the command line writes last on its line.
std::string DernierMot(const std::string& ALigne) {
    const auto fin = ALigne.find_last_not_of(" \n");
    const auto debut = ALigne.find_last_of(' ', fin);
    return ALigne.substr(debut + 1, fin - debut);
}

class TSessionGeleeEssai : public TObjetInterfacable, public virtual ISessionUtilisateur {
    KT_CLASSE(TSessionGeleeEssai, TObjetInterfacable)
public:
    explicit TSessionGeleeEssai(const TGUID& AId) : TObjetInterfacable(true), FId(AId) {}
    TypeGenreSession GetGenreSession() override { return GS_ClientExecutable; }
    TGUID GetIdSession() override { return FId; }
    bool EstValide() override { return false; }
    TQui* GetQui() override { return nullptr; }

private:
    TGUID FId;
};

constexpr TGUID kJeton = TGUID::Lire("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");

} // namespace

KT_DEFINIR_CLASSE(TSessionGeleeEssai, TObjetInterfacable, ISessionUtilisateur)

TEST(CleJetonSession, ValeurDeLaLigneDeCommandeOpensslAppliqueeDeuxFois) {
    const std::string dossier = essais::SousDossierEssai("cle_jeton");
    essais::EcrireFichier(dossier + "/jeton.txt", plateforme::EnUtf8(GUIDToString(kJeton)));
    ASSERT_TRUE(essais::ExecuterDans(
        dossier, "openssl dgst -sha256 jeton.txt >empreinte.txt && "
                 "openssl dgst -sha256 -binary jeton.txt | openssl dgst -sha256 >cle.txt"));
    EXPECT_EQ(DernierMot(essais::LireFichier(dossier + "/empreinte.txt")),
              Hexa(SessionsGelees::EmpreinteJeton(kJeton)));
    EXPECT_EQ(DernierMot(essais::LireFichier(dossier + "/cle.txt")),
              Hexa(SessionsGelees::CleJeton(kJeton)));
    EXPECT_EQ(32u, SessionsGelees::CleJeton(kJeton).size());
}

TEST(CleJetonSession, DependDuSeulJetonEtDeChacunDeSesChiffres) {
    EXPECT_EQ(SessionsGelees::CleJeton(kJeton), SessionsGelees::CleJeton(kJeton));
    EXPECT_EQ(SessionsGelees::CleJeton(kJeton),
              SessionsGelees::CleEmpreinte(SessionsGelees::EmpreinteJeton(kJeton)));
    // One hexadecimal digit apart, at each end and in the middle.
    for (const char* autre :
         {"{1A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", "{0A1B2C3D-4E5F-6071-8393-A4B5C6D7E8F9}",
          "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F8}"}) {
        EXPECT_NE(SessionsGelees::CleJeton(kJeton),
                  SessionsGelees::CleJeton(StringToGUID(plateforme::DeUtf8(autre))))
            << autre;
    }
}

TEST(CleJetonSession, EmpreinteCourteNeMontreNiLeJetonNiSaCle) {
    const String courte = SessionsGelees::EmpreinteCourte(kJeton);
    EXPECT_EQ(8u, courte.size());
    EXPECT_EQ(courte, SessionsGelees::EmpreinteCourte(kJeton));
    const String texte = GUIDToString(kJeton);
    EXPECT_EQ(String::npos, texte.find(courte));
    EXPECT_NE(courte, SessionsGelees::EmpreinteCourte(TGUID{}));
}

TEST(RegistreSessionsGelees, ClescompareesParContenuEtOrdreDeGel) {
    TRegistreSessionsGelees registre;
    Ref<ISessionUtilisateur> a =
        Creer<TSessionGeleeEssai>(TGUID::Lire("{00000001-0000-0000-0000-000000000000}"));
    Ref<ISessionUtilisateur> b =
        Creer<TSessionGeleeEssai>(TGUID::Lire("{00000002-0000-0000-0000-000000000000}"));
    const TBytes cleA = SessionsGelees::CleJeton(kJeton);
    const TBytes cleB = SessionsGelees::CleJeton(TGUID{});
    registre.Ajouter(cleB, b.Get());
    registre.Ajouter(cleA, a.Get());

    EXPECT_EQ(2, registre.Nombre());
    EXPECT_EQ(a.Get(), registre.Chercher(TBytes(cleA))); // another array, same bytes
    EXPECT_EQ(nullptr, registre.Chercher(TBytes(cleA.begin(), cleA.end() - 1)));
    EXPECT_TRUE(registre.ContientIdSession(a->GetIdSession()));
    EXPECT_FALSE(registre.ContientIdSession(TGUID{}));
    const auto instantane = registre.Instantane();
    ASSERT_EQ(2u, instantane.size());
    EXPECT_EQ(b, instantane[0].second);
    EXPECT_EQ(a, instantane[1].second);

    EXPECT_EQ(b, registre.Retirer(cleB));
    EXPECT_EQ(nullptr, registre.Retirer(cleB));
    EXPECT_EQ(1, registre.Nombre());
    registre.Vider();
    EXPECT_TRUE(registre.Vide());
}

TEST(RegistreSessionsGelees, UneCleDejaPresenteEstRefuseeSansRienChanger) {
    TRegistreSessionsGelees registre;
    Ref<ISessionUtilisateur> a =
        Creer<TSessionGeleeEssai>(TGUID::Lire("{00000001-0000-0000-0000-000000000000}"));
    Ref<ISessionUtilisateur> b =
        Creer<TSessionGeleeEssai>(TGUID::Lire("{00000002-0000-0000-0000-000000000000}"));
    const TBytes cle = SessionsGelees::CleJeton(kJeton);
    registre.Ajouter(cle, a.Get());
    EXPECT_EQ(u"Doublons non autorisés",
              essais::MessageDe<EListError>([&] { registre.Ajouter(cle, b.Get()); }));
    EXPECT_EQ(1, registre.Nombre());
    EXPECT_EQ(a.Get(), registre.Chercher(cle));
    EXPECT_FALSE(registre.ContientIdSession(b->GetIdSession()));
}

#include "sessions/fillers/RemplisseurSessionAdministratifAS.h"
#include "sessions/fillers/RemplisseurSessionDarudEreraduAnonyme.h"
#include "sessions/identities/Autorisation.h"
#include "sessions/identities/QuiDarudEreradu.h"
#include "sessions/rights/DroitAdministrationServeur.h"
#include "sessions/session/I_SessionUtilisateur.h"
#include "sessions/session/SessionUtilisateur.h"
#include "tests/support/ObjetsEssai.h"

#include <gtest/gtest.h>

#include "foundation/system/OffuscationMemoire.h"
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

constexpr TGUID kIdSession = TGUID::Lire("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");

// A session as the fillers see it: an identity, options and the durable extensions they
// register. What they must not call raises.
class TSessionEssai : public TObjetInterfacable, public virtual ISessionUtilisateur {
public:
    TSessionEssai(TQui* AQui, TypeOptionsSession AOptions)
        : TObjetInterfacable(false), FQui(AQui), FOptions(AOptions) {}
    ~TSessionEssai() override {
        if (FQui) FQui->Free();
    }

    TQui* GetQui() override { return FQui; }
    TypeOptionsSession GetOptions() override { return FOptions; }
    void AjouterOption(uint8_t AOption) override {
        if (AOption <= 7) FOptions |= static_cast<TypeOptionsSession>(1u << AOption);
    }
    void EnregistrerExtension(const TGUID& AIID, IInterface* AExtension) override {
        if (!FExtensions.emplace(AIID, Ref<IInterface>(AExtension)).second)
            throw std::logic_error("doublon");
    }
    bool TryGetExtension(const TGUID& AIID, void*& AExtension) override {
        AExtension = nullptr;
        const auto it = FExtensions.find(AIID);
        return it != FExtensions.end() && Supports(it->second.Get(), AIID, &AExtension);
    }
    bool ConnaitExtension(const TGUID& AIID) override { return FExtensions.count(AIID) != 0; }
    TGUID GetIdSession() override { return kIdSession; }
    bool EstValide() override { return true; }
    using ISessionUtilisateur::TryGetExtension;

    [[noreturn]] static void Interdit() { throw std::logic_error("opération non attendue"); }
    void Nettoyer() override { Interdit(); }
    void Invalider() override { Interdit(); }
    void Revalider(const TGUID&, const TGUID&, const TypeProfilSession&) override { Interdit(); }
    void PoursuivreRemplissage() override { Interdit(); }
    TypeGenreSession GetGenreSession() override { Interdit(); }
    TGUID GetIdInterlocuteur() override { Interdit(); }
    void SetIdInterlocuteur(const TGUID&) override { Interdit(); }
    TDateTime GetHeureCreation() override { Interdit(); }
    bool EstGeleeAvant(int64_t) override { Interdit(); }
    int32_t GetParametreInstanciation() override { Interdit(); }
    void Suspendre() override { Interdit(); }
    void EnregistrerExtensionVolatile(const TGUID&, IInterface*) override { Interdit(); }
    void RetirerExtensionVolatile(const TGUID&) override { Interdit(); }
    TDictExtensionsParcourable* GetExtensions() override { Interdit(); }
    TDictExtensionsParcourable* GetExtensionsVolatiles() override { Interdit(); }
    void ViderExtensionsVolatiles() override { Interdit(); }
    bool GetInformationsSession(TGUID&, void*&) override { Interdit(); }
    TypeProfilSession GetProfil() override { Interdit(); }
    std::vector<Ref<IInterface>> GetDroits() override { Interdit(); }
    TGUID GetJetonReconnexion() override { Interdit(); }
    Ref<ISessionUtilisateur> DepilerSession() override { Interdit(); }
    void EmpilerSession(ISessionUtilisateur*) override { Interdit(); }
    int32_t GetNombreSessionsEmpilees() override { Interdit(); }
    int64_t ActualiserHeureCreation() override { Interdit(); }

    size_t NombreExtensions() const { return FExtensions.size(); }

private:
    TQui* FQui;
    TypeOptionsSession FOptions;
    std::unordered_map<TGUID, Ref<IInterface>> FExtensions;
};

// Another program's identity: the fillers of the administration leave it alone.
class TQuiAutre : public TQui {
public:
    int32_t GetIdent() override { return 12; }
    int32_t GetIdentComplementaire() override { return 0; }
    uint8_t GetGenre() override { return 1; }
    String GetLibelle(Integer) override { return u"Autre"; }
    TypeLoginOffusque GetLogin() override;
    TypeMotDePasseOffusque GetMotDePasse() override;
};
TypeLoginOffusque TQuiAutre::GetLogin() {
    return TypeLoginOffusque::Create(String());
}
TypeMotDePasseOffusque TQuiAutre::GetMotDePasse() {
    return TypeMotDePasseOffusque::Create(String());
}

constexpr TypeOptionsSession kOption0 = 1u << kOptionSessionApplicativeOuCopie;

TEST(InstanciateursQui, AcceptentSelonGenreOptionEtIdent) {
    const Ref<IInstanciateurQui> admin(Creer<TInstanciateurQuiAdministratifAS>());
    const Ref<IInstanciateurQui> anonyme(Creer<TInstanciateurQuiDarudEreraduAnonyme>());
    const struct {
        uint8_t Genre;
        bool Option;
        int32_t Ident;
        bool Admin;
        bool Anonyme;
    } cas[] = {
        {GS_ClientExecutable, false, 7, true, false},
        {GS_ClientHttp, false, 7, true, false},
        {GS_ClientExecutable, false, 0, true, false},
        {GS_ClientHttp, false, -3, true, false},
        {GS_ClientExecutable, false, kIdentAdministrateurAnonyme, false, true},
        {GS_ClientHttp, false, kIdentAdministrateurAnonyme, false, true},
        {GS_ClientExecutable, false, kIdentAucunUtilisateur, false, false},
        {GS_ClientHttp, false, kIdentAucunUtilisateur, false, false},
        {GS_ClientExecutable, true, 7, false, false},
        {GS_ClientHttp, true, kIdentAdministrateurAnonyme, false, false},
        {GS_Applicative, false, 7, false, false},
        {GS_Applicative, false, kIdentAdministrateurAnonyme, false, false},
        {GS_ApiRest, false, 7, false, false},
        {GS_ApiRest, false, kIdentAdministrateurAnonyme, false, false},
        {4, false, 7, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "genre " << int(c.Genre) << " option " << c.Option << " ident " << c.Ident);
        const auto genre = static_cast<TypeGenreSession>(c.Genre);
        EXPECT_EQ(c.Admin, admin->Accepte(genre, kIdSession, nullptr, c.Option, c.Ident));
        EXPECT_EQ(c.Anonyme, anonyme->Accepte(genre, kIdSession, nullptr, c.Option, c.Ident));
    }
}

TEST(InstanciateursQui, CreentUneIdentiteDeLaConsoleAvecLIdent) {
    const struct {
        Ref<IInstanciateurQui> Instanciateur;
        int32_t Ident;
    } cas[] = {{Creer<TInstanciateurQuiAdministratifAS>(), 0},
               {Creer<TInstanciateurQuiAdministratifAS>(), 41},
               {Creer<TInstanciateurQuiDarudEreraduAnonyme>(), kIdentAdministrateurAnonyme}};
    for (const auto& c : cas) {
        const essais::PObjet<TQui> qui(
            c.Instanciateur->Creer(GS_ClientHttp, kIdSession, nullptr, false, c.Ident));
        ASSERT_NE(nullptr, qui);
        EXPECT_TRUE(qui->InheritsFrom(TQuiDarudEreradu::ClassInfo()));
        EXPECT_EQ(c.Ident, qui->GetIdent());
        EXPECT_EQ(255, qui->GetGenre());
    }
}

// The rights a filler pair leaves on a session, as the screens read them.
struct TResultat {
    bool Droits = false;
    bool Bits[5] = {};
    bool SuperAdministrateur = false;
};

TResultat Remplir(TQui* AQui, TypeOptionsSession AOptions) {
    const essais::PObjet<TSessionEssai> session(Creer<TSessionEssai>(AQui, AOptions));
    const Ref<IRemplisseurSessionUtilisateur> remplisseurs[] = {
        Creer<TRemplisseurSessionAdministratifAS>(),
        Creer<TRemplisseurSessionDarudEreraduAnonyme>()};
    for (const auto& r : remplisseurs) {
        if (!r->Concerne(session.get())) continue;
        EXPECT_TRUE(r->EstPret(session.get()));
        r->Remplir(session.get());
    }
    TResultat resultat;
    EXPECT_LE(session->NombreExtensions(), 1u) << "at most one filler is concerned";
    Ref<IDroitAdministrationServeur> droit;
    resultat.Droits = session->TryGetExtension(droit);
    if (droit) {
        resultat.Bits[0] = droit->AutoriseBit0();
        resultat.Bits[1] = droit->AutoriseBit1();
        resultat.Bits[2] = droit->AutoriseBit2();
        resultat.Bits[3] = droit->AutoriseBit3();
        resultat.Bits[4] = droit->AutoriseBit4();
        TObject* objet = dynamic_cast<TObject*>(droit.Get());
        resultat.SuperAdministrateur =
            objet->InheritsFrom(TDroitAdministrationServeurSuperAdministrateur::ClassInfo());
    }
    return resultat;
}

TEST(RemplisseursSession, DroitsSelonLIdentiteEtLOption0) {
    const struct {
        const char* Nom;
        int32_t Ident; // the console's identity with this ident
        TypeOptionsSession Options;
        bool Droits;
        bool Super;
        bool Bit3;
        bool Bit0;
    } cas[] = {
        {"administrateur identifié", 9, 0, true, true, true, true},
        {"administrateur, autres options", 9, 0xFE, true, true, true, true},
        {"administrateur anonyme", kIdentAdministrateurAnonyme, 0, true, false, true, false},
        {"ident 0", 0, 0, false, false, false, false},
        {"aucun utilisateur", kIdentAucunUtilisateur, 0, false, false, false, false},
        {"administrateur, option 0", 9, kOption0, false, false, false, false},
        {"anonyme, option 0", kIdentAdministrateurAnonyme, kOption0 | 0x10, false, false, false,
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TResultat r = Remplir(Creer<TQuiDarudEreradu>(c.Ident), c.Options);
        EXPECT_EQ(c.Droits, r.Droits);
        EXPECT_EQ(c.Super, r.SuperAdministrateur);
        EXPECT_EQ(c.Bit3, r.Bits[3]);
        EXPECT_EQ(c.Bit0, r.Bits[0]);
        EXPECT_FALSE(r.Bits[4]);
        if (c.Droits && !c.Super) {
            // The anonymous administrator: bit 3 alone.
            EXPECT_FALSE(r.Bits[1]);
            EXPECT_FALSE(r.Bits[2]);
        }
    }
}

TEST(RemplisseursSession, UneAutreIdentiteNeRecoitRien) {
    const TResultat r = Remplir(Creer<TQuiAutre>(), 0);
    EXPECT_FALSE(r.Droits);
}

} // namespace

namespace {

// The pairs as a manager uses them: the first accepting instantiator builds the identity,
// then a real session runs the fillers at its creation.
TEST(RemplisseursSession, UneVraieSessionRecoitSesDroitsALaCreation) {
    const Ref<IInstanciateurQui> instanciateurs[] = {Creer<TInstanciateurQuiAdministratifAS>(),
                                                     Creer<TInstanciateurQuiDarudEreraduAnonyme>()};
    const TypeTabRemplisseursSession remplisseurs = {
        Creer<TRemplisseurSessionAdministratifAS>(),
        Creer<TRemplisseurSessionDarudEreraduAnonyme>()};
    const struct {
        int32_t Ident;
        TypeOptionsSession Options;
        bool Droits;
        bool Bit0;
    } cas[] = {{9, 0, true, true},
               {kIdentAdministrateurAnonyme, 0, true, false},
               {0, 0, false, false},
               {9, kOption0, false, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "ident " << c.Ident << " options " << int(c.Options));
        TQui* qui = nullptr;
        for (const auto& i : instanciateurs) {
            if (!i->Accepte(GS_ClientExecutable, kIdSession, nullptr, false, c.Ident)) continue;
            qui = i->Creer(GS_ClientExecutable, kIdSession, nullptr, false, c.Ident);
            break;
        }
        ASSERT_NE(nullptr, qui);
        const Ref<ISessionUtilisateur> session(Creer<TSessionUtilisateur>(
            GS_ClientExecutable, kIdSession, TGUID{}, std::vector<Ref<IInterface>>{}, TGUID{}, qui,
            TypeProfilSession::Creer(3, AutoriseModif, false, c.Ident, 0), remplisseurs, 0,
            c.Options));
        Ref<IDroitAdministrationServeur> droit;
        EXPECT_EQ(c.Droits, session->TryGetExtension(droit));
        if (droit) {
            EXPECT_TRUE(droit->AutoriseBit3());
            EXPECT_EQ(c.Bit0, droit->AutoriseBit0());
        }
        session->Nettoyer();
    }
}

} // namespace

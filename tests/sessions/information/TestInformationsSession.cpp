#include "sessions/information/ImplInformationsSessionApi.h"
#include "sessions/information/ImplInformationsSessionApplicative.h"
#include "sessions/information/ImplInformationsSessionClientExecutable.h"
#include "sessions/information/ImplInformationsSessionClientHttp.h"
#include "sessions/session/I_SessionUtilisateur.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace {

constexpr TGUID kPasserelle = TGUID::Lire("{11223344-5566-7788-99AA-BBCCDDEEFF00}");

TypeVersion Version(Cardinal A, Cardinal B, Cardinal C) {
    return TypeVersion::Create({A, B, C});
}

template <class I>
bool Repond(IInterface* AObjet) {
    Ref<I> r;
    return Supports(AObjet, r);
}

TEST(InformationsSession, ChaqueClasseRepondParLInterfaceDeSonGenreSeulement) {
    // The session looks the information up under its kind's interface GUID.
    const std::pair<uint8_t, TGUID> guids[] = {
        {GS_Applicative, IInformationsSessionApplicative::IID},
        {GS_ClientExecutable, IInformationsSessionClientExecutable::IID},
        {GS_ClientHttp, IInformationsSessionClientHttp::IID},
        {GS_ApiRest, IInformationsSessionApi::IID},
    };
    for (const auto& [genre, iid] : guids) {
        TGUID lu{};
        EXPECT_TRUE(I_SessionUtilisateur::GuidInformationsSession(genre, lu));
        EXPECT_EQ(iid, lu);
    }
    TGUID lu{};
    EXPECT_FALSE(I_SessionUtilisateur::GuidInformationsSession(200, lu));

    using TVerifier = bool (*)(IInterface*);
    const TVerifier interfaces[] = {
        &Repond<IInformationsSessionApplicative>, &Repond<IInformationsSessionClientExecutable>,
        &Repond<IInformationsSessionClientHttp>, &Repond<IInformationsSessionApi>};
    const Ref<IInterface> objets[] = {
        static_cast<IInformationsSessionApplicative*>(
            Creer<TInformationsSessionApplicative>(PKT_Vellary, GAI_Client, Version(1, 2, 3))),
        static_cast<IInformationsSessionClientExecutable*>(
            Creer<TInformationsSessionClientExecutable>(PKT_Vellary, GAI_Client, Version(1, 2, 3),
                                                        ML_VieScolaire, u"POSTE", false, TGUID{})),
        static_cast<IInformationsSessionClientHttp*>(
            Creer<TInformationsSessionClientHttp>(u"Espace")),
        static_cast<IInformationsSessionApi*>(Creer<TInformationsSessionApi>(PKT_Ormel)),
    };
    for (size_t o = 0; o < std::size(objets); ++o)
        for (size_t i = 0; i < std::size(interfaces); ++i)
            EXPECT_EQ(o == i, interfaces[i](objets[o].Get()))
                << "objet " << o << " interface " << i;
}

TEST(InformationsSession, ChampsDansLOrdreDuConstructeur) {
    const Ref<IInformationsSessionApplicative> a(
        Creer<TInformationsSessionApplicative>(PKT_Ormel, GAI_ServeurHttp, Version(4, 5, 6)));
    EXPECT_EQ(PKT_Ormel, a->GetProduit());
    EXPECT_EQ(GAI_ServeurHttp, a->GetGenreApplication());
    EXPECT_EQ(Version(4, 5, 6), a->GetVersion());

    const Ref<IInformationsSessionClientExecutable> e(Creer<TInformationsSessionClientExecutable>(
        PKT_Vellary, GAI_Client, Version(7, 8, 9), ML_ModeEnseignant, u"SALLE-12", true,
        kPasserelle));
    EXPECT_EQ(PKT_Vellary, e->GetProduit());
    EXPECT_EQ(GAI_Client, e->GetGenreApplication());
    EXPECT_EQ(Version(7, 8, 9), e->GetVersion());
    EXPECT_EQ(ML_ModeEnseignant, e->GetModeDeLogin());
    EXPECT_EQ(u"SALLE-12", e->GetNomPoste());
    EXPECT_TRUE(e->GetConnexionDirecte());
    EXPECT_EQ(kPasserelle, e->GetIdentifiantPasserelle());

    EXPECT_EQ(u"Espace élèves", Ref<IInformationsSessionClientHttp>(
                                    Creer<TInformationsSessionClientHttp>(u"Espace élèves"))
                                    ->GetNomEspace());
    EXPECT_EQ(
        PKT_Ormel,
        Ref<IInformationsSessionApi>(Creer<TInformationsSessionApi>(PKT_Ormel))->GetProduit());
}

TEST(InformationsSession, DefinirPasserelleSeuleModification) {
    const Ref<IInformationsSessionClientExecutable> e(Creer<TInformationsSessionClientExecutable>(
        PKT_Vellary, GAI_Client, Version(1, 0, 0), ML_ModeAdministratif, u"POSTE", false, TGUID{}));
    EXPECT_FALSE(e->GetConnexionDirecte());
    EXPECT_EQ(TGUID{}, e->GetIdentifiantPasserelle());
    e->DefinirPasserelle(kPasserelle);
    EXPECT_TRUE(e->GetConnexionDirecte());
    EXPECT_EQ(kPasserelle, e->GetIdentifiantPasserelle());
    // Everything else as constructed.
    EXPECT_EQ(u"POSTE", e->GetNomPoste());
    EXPECT_EQ(ML_ModeAdministratif, e->GetModeDeLogin());
    EXPECT_EQ(Version(1, 0, 0), e->GetVersion());
}

} // namespace

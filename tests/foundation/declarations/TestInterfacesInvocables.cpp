/*
 * Holds the run-time description of the service and notification interfaces to what the servers
 * expect: GUIDs, the number and order of operations, and the types of parameters and results. All
 * of it is read through TypeInfo; no service object is created and no operation is called. The
 * first test walks a table of interfaces, and the second picks operations by their index, so
 * moving an operation in a header can fail either. A failure here means the protocol has changed,
 * not just the code.
 */
#include "foundation/declarations/I_CallbackStatutOperation.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/NotifAS_AdministrationApplicatifServeur.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"
#include "foundation/declarations/NotifAS_IntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationEduConnect.h"
#include "foundation/declarations/ServiceASIntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationWsFed.h"
#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"
#include "foundation/declarations/ServiceASSecuriteHttp.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/declarations/ServiceVerificationContraintesApplicatives.h"

#include "platform/rtl/InterfacesGenerees.h"

#include <gtest/gtest.h>

namespace {
template <class I>
PTypeInfo Infos() {
    return TypeInfo<Ref<I>>();
}
} // namespace

// The GUIDs and the order of the operations are the protocol with the servers.
TEST(InterfacesInvocables, GuidsEtOrdreDesOperations) {
    // The count and the two end names hold the length of the list and its ends. Positions in
    // between are checked in the next test, for the operations it names.
    struct Cas {
        PTypeInfo Type;
        const char* Guid;
        size_t Nombre;
        const char16_t* Premiere;
        const char16_t* Derniere;
    };
    // An interface with a single operation repeats its name in both columns.
    // IFabriqueProgressionAsyncLocale counts 3: its own operations, without the ten of its parent.
    const Cas cas[] = {
        {Infos<IServiceASPublicationDataServeurHttp>(), "{8A2066EC-D590-4CDE-B2AA-FA58BC3F4BC9}", 3,
         u"GetInfos", u"Depublier"},
        {Infos<IServiceASSecuriteHttp>(), "{1BBC9DEE-20E5-4BFF-A1C2-2A84951ECB55}", 14,
         u"GetParametres", u"EffacerBlackList"},
        {Infos<IServiceAdministrationApplicatifServeur>(), "{FC1D84A2-E778-405E-9634-58BD2834E883}",
         5, u"StopperApplication", u"GenererException"},
        {Infos<IServiceVerificationContraintesApplicatives>(),
         "{2B4A0BFE-B59B-4C21-BDD7-CF45DED5021E}", 1, u"VerifierContraintesApplicatives",
         u"VerifierContraintesApplicatives"},
        {Infos<IServiceASIntegrationEduConnect>(), "{908ADFB2-8790-4780-9EB2-8DA61B1FCF81}", 2,
         u"DeclarerUrlDeService", u"GetUrlDeServiceDeclaree"},
        {Infos<IServiceASIntegrationSaml>(), "{30A40CC5-79B2-40B8-AA1F-7B1CDA013B4E}", 1,
         u"VerifierUrlMetadata", u"VerifierUrlMetadata"},
        {Infos<IServiceASIntegrationWsFed>(), "{5D3D87BC-58DA-4A94-8CBB-1E0ACED864A0}", 2,
         u"GetFederationMetadata", u"VerifierUrlMetadata"},
        {Infos<INotifieurCSAdministrationApplicatifServeur>(),
         "{8CFD7C80-73CF-43DB-AEF4-5FA976B79266}", 1, u"SurChangementsLibelles",
         u"SurChangementsLibelles"},
        {Infos<INotifASIntegrationEduConnect>(), "{D6AB14CD-DF74-4C10-989E-86CC379B108C}", 1,
         u"SurResulatDeclarationUrl", u"SurResulatDeclarationUrl"},
        {Infos<INotifASIntegrationSaml>(), "{89FE3FE9-8FFB-4803-A301-9E22C220FE29}", 2,
         u"SurErreurVerificationMetadata", u"SurReussiteVerificationMetadata"},
        {Infos<IFabriqueProgressionAsync>(), "{894EF628-A664-48B0-9B11-8D16CFE8ECC8}", 10,
         u"Instancier", u"SetOptions"},
        {Infos<IFabriqueProgressionAsyncLocale>(), "{A16925AC-5AF5-4EB9-A1DC-C386ED34862B}", 3,
         u"Interruption", u"GetScreenRect"},
        {Infos<ICallbackStatutOperation>(), "{C438C2A5-8DCD-4178-A0A9-3812DA9AC11D}", 3,
         u"SignalerSucces", u"SignalerCodeEchec"},
    };
    for (const Cas& c : cas) {
        // The assertions sit in a loop, so a failure message needs the GUID to tell which
        // interface it concerns.
        SCOPED_TRACE(c.Guid);
        EXPECT_EQ(plateforme::DeUtf8(c.Guid), GUIDToString(c.Type->Guid));
        const auto operations = c.Type->MethodesInterface();
        // Must stop the test on a wrong count: front() and back() are undefined on an empty list.
        ASSERT_EQ(c.Nombre, operations.size());
        EXPECT_EQ(c.Premiere, operations.front().Nom);
        EXPECT_EQ(c.Derniere, operations.back().Nom);
        // Declared at the module's start, so that calls of them can be received.
        const plateforme::TDeclarationInterface* d =
            plateforme::TrouverDeclarationInterface(c.Type->Guid);
        // The next line dereferences the declaration, so a missing one ends the test here.
        ASSERT_NE(nullptr, d);
        // Compares pointers: the declaration found by GUID must refer to the very same type
        // information, not to an equal description.
        EXPECT_EQ(c.Type, d->Type);
    }
}

TEST(InterfacesInvocables, ParametresDesOperations) {
    const auto securite = Infos<IServiceASSecuriteHttp>()->MethodesInterface();
    // Operation 0 is GetParametres, the first name in the table above.
    EXPECT_EQ(TypeInfo<TypeParametresSecuriteHttp>(), securite[0].Resultat);
    // Index 7 is the eighth of fourteen operations. Its name is checked first, so the parameter
    // checks that follow are known to concern the right one.
    const plateforme::TMethodeInterface& modifier = securite[7];
    EXPECT_EQ(u"ModifierIPAdressePrivilegiees", modifier.Nom);
    // Guards the reading of parameter 1 two lines further down.
    ASSERT_EQ(2u, modifier.NombreParametres);
    EXPECT_EQ(u"AAdresseOrg", modifier.NomParametre(0));
    EXPECT_EQ(TypeInfo<String>(), modifier.Parametres[1].Type);

    const auto saml = Infos<INotifASIntegrationSaml>()->MethodesInterface();
    // Index 1 is SurReussiteVerificationMetadata, the last of two. It carries the claims as its
    // third parameter and the server contact status as its fourth; index 0, the error
    // notification, starts with a GUID.
    ASSERT_EQ(4u, saml[1].NombreParametres);
    EXPECT_EQ(TypeInfo<std::vector<TypeClaim>>(), saml[1].Parametres[2].Type);
    EXPECT_EQ(TypeInfo<TypeStatutContactServeur>(), saml[1].Parametres[3].Type);
    EXPECT_EQ(TypeInfo<TGUID>(), saml[0].Parametres[0].Type);

    const auto callback = Infos<ICallbackStatutOperation>()->MethodesInterface();
    // Index 2 is SignalerCodeEchec. The failure code travels as an unsigned 32-bit number, so a
    // signed type here would change the protocol.
    EXPECT_EQ(TypeInfo<uint32_t>(), callback[2].Parametres[0].Type);
    EXPECT_EQ(TypeInfo<TKtPatienceOptions>(),
              Infos<IFabriqueProgressionAsync>()->MethodesInterface()[0].Parametres[1].Type);

    // The local factory follows the ten operations of its parent.
    PTypeInfo locale = Infos<IFabriqueProgressionAsyncLocale>();
    EXPECT_EQ(Infos<IFabriqueProgressionAsync>(), locale->Parent());
    // Index 2 is GetScreenRect and index 0 is Interruption. The indexes of a derived interface
    // start again at 0, whatever the number of operations in its parent.
    EXPECT_EQ(TypeInfo<TRect>(), locale->MethodesInterface()[2].Resultat);
    EXPECT_EQ(TypeInfo<Boolean>(), locale->MethodesInterface()[0].Resultat);
}

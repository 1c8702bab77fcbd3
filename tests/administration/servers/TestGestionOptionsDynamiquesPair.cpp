// The dynamic options of a server against the simulated server's service, over its pipe and
// over TCP: only the sets the server sent go back, with its values and the user's changes; a
// document that does not read is refused before editing and leaves the server untouched.

#include "administration/servers/GestionOptionsDynamiques.h"

#include "platform/rtl/DomXml.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/SauvegardeurProprietes.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/communication/EssaisPairServeur.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/ObjetsEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class OptionsDynamiquesPair_ : public EssaiPairServeur,
                               public ::testing::WithParamInterface<TransportPair> {
protected:
    void SetUp() override {
        EssaiPairServeur::SetUp();
        Demarrer(GetParam(), false);
        gestion = std::make_unique<TGestionOptionsDynamiques>(
            [this] { return FAppel; }, TGestionOptionsDynamiques::WrappersServeurHttpVellary());
    }
    void TearDown() override {
        TGestionOptionsDynamiques::EditeurOptions() = nullptr;
        gestion.reset();
        EssaiPairServeur::TearDown();
    }

    // What the server now holds.
    String DocumentDuServeur() {
        String xml;
        FAppel->GetFluxXML(xml);
        return xml;
    }

    std::unique_ptr<TGestionOptionsDynamiques> gestion;
    int ouvertures = 0;
};

} // namespace

TEST_P(OptionsDynamiquesPair_, SeulsLesJeuxEnvoyesReviennentAuServeur) {
    // The server holds two of the eight sets and one the console does not know.
    FAppel->SetFluxXML(uR"(<root>
        <optionsdyn nom="Options Librairies"><Boolean nom="debug" val="-1"/>
            <Proprietes nom="xi"><Integer nom="SeuilSuppressionMultiple" val="30"/></Proprietes>
        </optionsdyn>
        <optionsdyn nom="Options VELLARY Impression"/>
        <optionsdyn nom="Options d'un autre produit"><Boolean nom="debug" val="-1"/></optionsdyn>
    </root>)",
                       {}, {});
    std::vector<String> montres;
    TGestionOptionsDynamiques::EditeurOptions() =
        [&](const std::vector<TOptionsWrapper*>& AWrappers, const String&,
            std::vector<String>& AListe1, std::vector<String>& AListe2) {
            for (TOptionsWrapper* w : AWrappers)
                montres.push_back(w->Nom());
            AWrappers[0]->Proprietes()->Affecter(u"LimiteBlocsRangeurOnglets",
                                                 TProprietes::TypeValeurProp(int32_t{9}));
            AListe1 = {u"Options Librairies", u"Options Varnis"};
            AListe2 = {u"Options VELLARY Impression"};
            return true;
        };
    gestion->ChargerOptionsServeur();

    EXPECT_EQ((std::vector<String>{u"Options Librairies", u"Options VELLARY Impression"}), montres);
    EXPECT_EQ("ok Options Librairies|Options VELLARY Impression",
              FPair->Commander(pair_serveur::KEtat));

    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(DocumentDuServeur());
    std::vector<String> noms;
    for (Ref<INoeudXml> n = document->RacineDocument()->PremierFils(); n; n = n->Suivant())
        if (n->TypeNoeud() == TypeNoeudXml::Element)
            noms.push_back(TXMLUtils::ValeurAttribut(n, u"nom"));
    EXPECT_EQ((std::vector<String>{u"Options Librairies", u"Options VELLARY Impression"}), noms);

    essais::PObjet<TProprietes> librairies(Creer<TProprietes>());
    TSauvegardeurXML::LireXML(librairies.get(), XMLUtils::SelectionnerNoeud(
                                                    document->RacineDocument(), u"optionsdyn[1]"));
    EXPECT_TRUE(librairies->GetAvecException(u"debug").VersBoolean());
    EXPECT_EQ(30, librairies->GetAvecException(u"xi.SeuilSuppressionMultiple").VersInteger());
    EXPECT_EQ(9, librairies->GetAvecException(u"LimiteBlocsRangeurOnglets").VersInteger());
    // What the server did not send and the user left goes back as nothing, not as zeros.
    EXPECT_FALSE(librairies->ProprieteExiste(u"xi.IgnoreCheckCurrent"));
}

TEST_P(OptionsDynamiquesPair_, UnDocumentIllisibleNEstNiEditeNiRenvoye) {
    TGestionOptionsDynamiques::EditeurOptions() = [&](const std::vector<TOptionsWrapper*>&,
                                                      const String&, std::vector<String>&,
                                                      std::vector<String>&) {
        ++ouvertures;
        return true;
    };
    for (const String& illisible :
         {String(u"<root><optionsdyn nom=\"Options Librairies\"><Boolean nom=\"debug\""),
          String(u"<OptionsDynamiques/>")}) {
        SCOPED_TRACE(plateforme::EnUtf8(illisible));
        FAppel->SetFluxXML(illisible, {}, {});
        EXPECT_FALSE(essais::MessageDeClasse<EOptionsDynamiquesIllisibles>([&] {
                         gestion->ChargerOptionsServeur();
                     }).empty());
        EXPECT_EQ(illisible, DocumentDuServeur());
    }
    EXPECT_EQ(0, ouvertures);
    EXPECT_EQ("ok |", FPair->Commander(pair_serveur::KEtat));
}

INSTANTIATE_TEST_SUITE_P(Transports, OptionsDynamiquesPair_,
                         ::testing::Values(TransportPair::Tube, TransportPair::Tcp),
                         [](const auto& AInfo) { return NomTransport(AInfo.param); });

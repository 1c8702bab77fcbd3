/*
 * Gives tests a controlled language module and a message handler that records instead of
 * displaying. The constructor of TModuleLangueEssai replaces process-wide state (language links,
 * translation dictionary, resource instance of the program) and its destructor puts back the links
 * and clears the rest, so two such objects should not overlap.
 */
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"

#include "application/HooksTraduction.h"
#include "application/Traduction.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/ModulesRessources.h"
#include "tests/support/Outils.h"

namespace essais {

namespace {
const std::string kChaines = "<chaines>\n<chaine numero=\"1\" "
                             "cle=\"EssaisApplicationGraphique_RS_Essai\">Test</chaine>\n"
                             "</chaines>\n";
} // namespace

// The links in force are saved in the initialiser list, before the body replaces them; the
// destructor needs them.
TModuleLangueEssai::TModuleLangueEssai() : FLiens(LiensLangues()) {
    // The language-change links read the ".lng" file beside the program: none here.
    TLiensLangues liens;
    liens.LanguesPrefereesThread = [] { return TLangues{kLangueDeveloppement}; };
    DefinirLiensLangues(liens);
    TSingletonDictionnaireTraductions::Reinitialiser();
    const String chemin = plateforme::DeUtf8(SousDossierEssai("modules") + "/Langue.dat");
    // The file has to be written before the load below, which reads the same path.
    plateforme::EcrireModuleDonnees(chemin, {{u"RCDATA", u"CHAINES", 9, kChaines}});
    FModule = plateforme::ChargerModuleDonnees(chemin);
    plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), FModule);
}

TModuleLangueEssai::~TModuleLangueEssai() {
    HooksTraduction::Desinstaller();
    TSingletonDictionnaireTraductions::Reinitialiser();
    // The program stops using the module for its resources before the module is removed and freed
    // below.
    plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), 0);
    DefinirLiensLangues(FLiens);
    // With no module loaded there is nothing to free; the shared state has already been reset
    // above.
    if (FModule == 0) return;
    plateforme::RetirerModule(FModule);
    plateforme::LibererModuleDonnees(FModule);
}

KT_DEFINIR_CLASSE(TMessagesEnregistres, TObjetInterfacable, IGestionMessageSimple)

int32_t TMessagesEnregistres::AfficherMessage(bool, const String& ATexte, const String&,
                                              TypeMessageSimple AGenre, TypeBoutonsMessageSimple,
                                              TControl*, bool, bool, TypeMiseEnAttenteMessage,
                                              TypeOptionsMessageSimple) {
    Vus.push_back({ATexte, AGenre});
    // Only a confirmation gets the answer chosen by the test in Reponse; the other kinds return 1.
    return AGenre == tmsConfirmation ? Reponse : 1;
}

std::vector<String> TMessagesEnregistres::Textes() const {
    std::vector<String> textes;
    for (const TMessageVu& vu : Vus)
        textes.push_back(vu.Texte);
    return textes;
}

} // namespace essais

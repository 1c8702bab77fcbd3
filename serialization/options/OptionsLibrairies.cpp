#include "serialization/options/OptionsLibrairies.h"

TypeOptionsLibrairies OptionsLibrairiesCourantes;

const TypeOptionsLibrairies& DefautOptionsLibrairies() {
    // Built on first use so that no other unit's initialisation sees it half-made. Every
    // field not set here is false, 0, empty or the enumeration's first value.
    static const TypeOptionsLibrairies defaut = [] {
        TypeOptionsLibrairies d{};
        d.xi.decalagenumeros = cDecalageAucun;
        d.xi.IgnoreCheckCurrent = true;
        d.xi.autoriseZeroDansMasqueRecherche = true;
        d.xi.SeuilSuppressionMultiple = 20;
        d.assertions.OptionAssertThreadPrincipal = cAssertStd;
        d.assertions.OptionAssertAutreThread = cAssertStd;
        d.resultatbase.profondeurpileappels = -1;
        d.serveurhttp.ActiverKeepAlive = true;
        d.reseau.TaillePaquetsFlux = 1024;
        d.Interlocuteur.DelaiAttenteMax = 300000;
        d.GestionTransfertFlux.OptimisationCacheActivee = true;
        d.GuiKorva.DelaiEditabiliteDoubleClicMultilignes = 160;
        d.ComparaisonsParIcu = true;
        d.GestionThemesVCL.themeactif = true;
        d.GestionThemesVCL.fichier = u"C:\\Dev\\Styles\\ImplGestionSkin_Theme.vsf";
        d.SuggestionSaisieFormatRNVP.Afficher = true;
        d.AutoriserParseurListeAutomatique = true;
        d.LimiteBlocsRangeurOnglets = 3000;
        return d;
    }();
    return defaut;
}

namespace OptionsLibrairies {

void Initialiser() {
    OptionsLibrairiesCourantes = DefautOptionsLibrairies();
}

void Finaliser() {
    OptionsLibrairiesCourantes = {};
}

} // namespace OptionsLibrairies

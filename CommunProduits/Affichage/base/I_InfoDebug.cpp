/*
 * Gathers what a control reports for inspection: texts merged by kind in a map, and menu commands
 * kept in a vector. Two small functions format a rectangle and an error text for such reports.
 */
#include "CommunProduits/Affichage/base/I_InfoDebug.h"

#include "platform/rtl/Format.h"

void TypeDicoDebug::Ajouter(TypeDebugGenerique AGenre, const String& ATexte) {
    // try_emplace leaves an existing text alone, so a second text is appended: "a" then "b" under
    // one kind gives "a<br>b".
    auto [it, nouveau] = FPaires.try_emplace(AGenre, ATexte);
    if (!nouveau) it->second += u"<br>" + ATexte;
}

void TypeDicoDebug::Fusionner(std::unique_ptr<TypeDicoDebug>& ADico) {
    if (!ADico) return;
    for (const auto& [genre, texte] : ADico->FPaires)
        Ajouter(genre, texte);
    // The caller's pointer is null afterwards, so merging it again does nothing.
    ADico.reset();
}

// ATexte keeps its previous value when the kind is absent.
bool TypeDicoDebug::TryGetValue(TypeDebugGenerique AGenre, String& ATexte) const {
    const auto it = FPaires.find(AGenre);
    if (it == FPaires.end()) return false;
    ATexte = it->second;
    return true;
}

void TDbgCommandList::AjouterCommande(const String& AName, TDbgCommand::TCmdProc AExecute,
                                      int32_t ATag, TObject* AData) {
    FCommandes.push_back(TDbgCommand{AName, String(), AExecute, nullptr, ATag, AData});
}

void TDbgCommandList::AjouterCommandeClasse(const String& AName, const String& AClassName) {
    FCommandes.push_back(TDbgCommand{AName, AClassName, nullptr, nullptr, 0, nullptr});
}

int32_t TDbgCommandList::IndexOf(const TDbgCommand& ACommande) const {
    for (size_t i = 0; i < FCommandes.size(); ++i)
        if (FCommandes[i] == ACommande) return static_cast<int32_t>(i);
    return -1;
}

String RectEnTexte(const TRect& R) {
    return Format(u"(%d,%d) (%d,%d)", {R.Left, R.Top, R.Right, R.Bottom});
}

String TexteErreurDebug(const String& ATexte) {
    return Format(u"<div style=\"color: red; font-weight: bold;\">%s</div>", {ATexte});
}

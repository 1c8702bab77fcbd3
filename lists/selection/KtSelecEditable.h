#pragma once
// Editing the lines of a selection list whose lines are records T of a display table: the
// editor carries a cell edit, a line edit and a creation through the creation row, asking the
// content (IEditableSelecXi<T>) to read, create, change and draw the records. While a
// creation runs, the record being created shows on the creation row; while a line is edited,
// its edit content shows on that line.

#include "lists/data/KtTableAff.h"
#include "lists/data/Type_ListeSelec.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <functional>
#include <vector>

class TCanvas;
class TListeSelec;
struct TypeOptionsAffichageCellule;

// A custom input of several records at once, given the list and the rectangle of a cell of
// the creation row; it fills the records to create.
template <class T>
using TMethodeSaisieCustom =
    std::function<void(TListeSelec* AListe, const TRect& ARect, std::vector<T>& AContenus)>;

// What the editor asks of the content, which implements it.
template <class T>
class IEditableSelecXi {
public:
    // The typed display table.
    virtual TXiTableAffListeSelec<T>* GetXi() = 0;
    // The article of a line; False with 0 when the line shows none.
    virtual bool GetNumeroArticle(int32_t ALigne, int32_t& AArticle) = 0;
    virtual void InitialiserNouveau(T& AContenu) = 0;
    virtual void CreerArticle(const T& AContenu, Cardinal& ANumero) = 0;
    virtual void ModifierArticle(const T& AContenu, Cardinal ANumero) = 0;
    virtual void ModifierColonne(Cardinal ANumero, const T& AContenu, int32_t AColonne) = 0;
    virtual void GetTexteCelluleArticle(String& ATexte, Cardinal ANumero, const T& AContenu,
                                        int32_t AColonne) = 0;
    virtual void DessinerCelluleArticle(TListeSelec* AListe, Cardinal ANumero, const T& AContenu,
                                        int32_t AColonne, int32_t ALigne,
                                        const TypeOptionsAffichageCellule& AOptions,
                                        TCanvas* ACanvas, const TRect& ARect) = 0;
    virtual bool EditerCelluleArticle(TListeSelec* AListe, TypeModeEditionSelec AMode,
                                      int32_t AColonne, int32_t& ALigne, T& AContenu) = 0;

protected:
    ~IEditableSelecXi() = default;
};

// What the editor reads of the list, kept out of the template so that this header stays lean.
namespace EditionSelecXi {
bool AvecLigneNouveau(TListeSelec* AListe);
// The rectangle of a content column's cell on the creation row; empty without a list.
TRect RectCelluleCreation(TListeSelec* AListe, int32_t AColonne);
// Refills the list keeping its choice.
void Actualiser(TListeSelec* AListe);
} // namespace EditionSelecXi

template <class T>
class TEditeurSelecXi : public TObject {
public:
    // The number of a creation in progress.
    static constexpr Cardinal cNumeroCreation = Cardinal(-1);

    TEditeurSelecXi(IEditableSelecXi<T>* AEditable, TMethodeSaisieCustom<T> ASaisieCustom)
        : FEditable(AEditable), FSaisieCustom(std::move(ASaisieCustom)) {}

    // The article edited (0 when none, cNumeroCreation during a step of a creation), with
    // the edited record in AContenu.
    Cardinal OnEdit(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne,
                    int32_t& ALigne, T& AContenu);
    // A step of a creation; the created article at cValidationOk, else 0.
    Cardinal OnNouveau(TListeSelec* AListe, TypeEtatValidation AEtat);
    // A step of a line edit; the article at the start and at cValidationOk, else 0.
    Cardinal OnMultiEdit(TListeSelec* AListe, TypeEtatValidation AEtat, int32_t ALigne);
    // The text of the creation row or of the edited line; False elsewhere.
    bool GetTexteStd(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, String& ATexte);
    bool EstEditable(TListeSelec* AListe, int32_t AColonne, int32_t ALigne);
    // True when it drew (or left blank) the cell of the creation row or of the edited line.
    bool DessinerCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                         const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                         const TRect& ARect);

    bool CreationEnCours() const { return FNumeroArticleEnEdition == cNumeroCreation; }

    T FContenuEdition{};
    // cNumeroCreation while a creation runs, the article while a line is edited, else 0.
    Cardinal FNumeroArticleEnEdition = 0;
    IEditableSelecXi<T>* FEditable; // not owned: the content
    TMethodeSaisieCustom<T> FSaisieCustom;

private:
    // Whether the line shows the article edited now.
    bool EstLigneEnEdition(int32_t ALigne);
};

// --- TEditeurSelecXi<T> --------------------------------------------------------------------------

template <class T>
Cardinal TEditeurSelecXi<T>::OnEdit(TListeSelec* AListe, TypeModeEditionSelec AMode,
                                    int32_t AColonne, int32_t& ALigne, T& AContenu) {
    if (AMode == cEditSelecCellule) {
        int32_t article = 0;
        if (!FEditable->GetNumeroArticle(ALigne, article) || article <= 0) return 0;
        const Cardinal numero = Cardinal(article);
        T contenu{};
        if (!FEditable->GetXi()->LireLigne(numero, contenu)) return 0;
        if (!FEditable->EditerCelluleArticle(AListe, AMode, AColonne, ALigne, contenu)) return 0;
        FEditable->ModifierColonne(numero, contenu, AColonne);
        AContenu = std::move(contenu);
        return numero;
    }
    if (AMode == cEditSelecNouveau && FSaisieCustom) {
        std::vector<T> contenus;
        FSaisieCustom(AListe, EditionSelecXi::RectCelluleCreation(AListe, AColonne), contenus);
        for (const T& c : contenus) {
            Cardinal numero = 0;
            FEditable->CreerArticle(c, numero);
        }
        if (!contenus.empty()) EditionSelecXi::Actualiser(AListe);
        return 0;
    }
    if (!FEditable->EditerCelluleArticle(AListe, AMode, AColonne, ALigne, FContenuEdition))
        return 0;
    AContenu = FContenuEdition;
    return FNumeroArticleEnEdition;
}

template <class T>
Cardinal TEditeurSelecXi<T>::OnNouveau(TListeSelec*, TypeEtatValidation AEtat) {
    switch (AEtat) {
    case cValidationDebut:
        FNumeroArticleEnEdition = cNumeroCreation;
        // The content of a new line, as the display table gives it.
        FEditable->GetXi()->GetArticleVide(&FContenuEdition);
        FEditable->InitialiserNouveau(FContenuEdition);
        return 0;
    case cValidationAbort:
        FNumeroArticleEnEdition = 0;
        return 0;
    case cValidationOk: {
        Cardinal numero = 0;
        // Back to rest first: a creation that raises leaves no creation running.
        FNumeroArticleEnEdition = 0;
        FEditable->CreerArticle(FContenuEdition, numero);
        return numero;
    }
    default:
        return 0;
    }
}

template <class T>
Cardinal TEditeurSelecXi<T>::OnMultiEdit(TListeSelec*, TypeEtatValidation AEtat, int32_t ALigne) {
    switch (AEtat) {
    case cValidationDebut: {
        int32_t article = 0;
        if (!FEditable->GetNumeroArticle(ALigne, article) || article <= 0) return 0;
        T contenu{};
        if (!FEditable->GetXi()->LireLigne(Cardinal(article), contenu)) return 0;
        FContenuEdition = std::move(contenu);
        FNumeroArticleEnEdition = Cardinal(article);
        return FNumeroArticleEnEdition;
    }
    case cValidationAbort:
        FNumeroArticleEnEdition = 0;
        return 0;
    case cValidationOk: {
        const Cardinal numero = FNumeroArticleEnEdition;
        FNumeroArticleEnEdition = 0;
        if (numero == 0 || numero == cNumeroCreation) return 0;
        FEditable->ModifierArticle(FContenuEdition, numero);
        return numero;
    }
    default:
        return 0;
    }
}

template <class T>
bool TEditeurSelecXi<T>::EstLigneEnEdition(int32_t ALigne) {
    if (FNumeroArticleEnEdition == 0 || FNumeroArticleEnEdition == cNumeroCreation) return false;
    int32_t article = 0;
    return ALigne >= 0 && FEditable->GetNumeroArticle(ALigne, article) &&
           Cardinal(article) == FNumeroArticleEnEdition;
}

template <class T>
bool TEditeurSelecXi<T>::GetTexteStd(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                     String& ATexte) {
    if (ALigne == -1) {
        ATexte.clear();
        if (CreationEnCours())
            FEditable->GetTexteCelluleArticle(ATexte, 0, FContenuEdition, AColonne);
        return true;
    }
    if (!EstLigneEnEdition(ALigne)) return false;
    ATexte.clear();
    FEditable->GetTexteCelluleArticle(ATexte, FNumeroArticleEnEdition, FContenuEdition, AColonne);
    return true;
}

template <class T>
bool TEditeurSelecXi<T>::EstEditable(TListeSelec* AListe, int32_t, int32_t ALigne) {
    if (ALigne == -1) return EditionSelecXi::AvecLigneNouveau(AListe);
    int32_t article = 0;
    return FEditable->GetNumeroArticle(ALigne, article) && article > 0;
}

template <class T>
bool TEditeurSelecXi<T>::DessinerCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                         const TypeOptionsAffichageCellule& AOptions,
                                         TCanvas* ACanvas, const TRect& ARect) {
    if (ALigne == -1) {
        if (CreationEnCours())
            FEditable->DessinerCelluleArticle(AListe, 0, FContenuEdition, AColonne, ALigne,
                                              AOptions, ACanvas, ARect);
        return true;
    }
    if (!EstLigneEnEdition(ALigne)) return false;
    FEditable->DessinerCelluleArticle(AListe, 0, FContenuEdition, AColonne, ALigne, AOptions,
                                      ACanvas, ARect);
    return true;
}

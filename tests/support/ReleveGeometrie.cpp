#include "tests/support/ReleveGeometrie.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ComparaisonImages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace essais {

namespace {

template <class E>
std::string Nom(E AValeur) {
    return plateforme::EnUtf8(GetEnumName(TypeInfo<E>(), static_cast<int64_t>(AValeur)));
}

template <class E>
std::string Noms(Ensemble<E> AEnsemble) {
    std::string texte = "{";
    for (int64_t v = Ensemble<E>::Min; v <= Ensemble<E>::Max; ++v)
        if (AEnsemble.Contient(static_cast<E>(v)))
            texte += (texte.size() > 1 ? "," : "") + Nom(static_cast<E>(v));
    return texte + "}";
}

std::string Rectangle(const TControl& AControle) {
    std::ostringstream s;
    s << AControle.Left() << "," << AControle.Top() << " " << AControle.Width() << "x"
      << AControle.Height();
    return s.str();
}

std::string Bords(int32_t AGauche, int32_t AHaut, int32_t ADroite, int32_t ABas) {
    std::ostringstream s;
    s << AGauche << "," << AHaut << "," << ADroite << "," << ABas;
    return s.str();
}

void Enfants(std::ostringstream& ALignes, TControl& AControle, const std::string& ARetrait) {
    ALignes << ARetrait << plateforme::EnUtf8(AControle.ClassName()) << " "
            << (AControle.Name().empty() ? "-" : plateforme::EnUtf8(AControle.Name())) << " "
            << Rectangle(AControle) << " " << Nom(AControle.Align())
            << (AControle.Visible() ? "" : " invisible") << "\n";
    auto* fenetre = dynamic_cast<TWinControl*>(&AControle);
    if (!fenetre) return;
    for (int32_t i = 0; i < fenetre->ControlCount(); ++i)
        Enfants(ALignes, *fenetre->Controls(i), ARetrait + "  ");
}

} // namespace

std::string ReleverGeometrie(TWinControl& AControle) {
    std::ostringstream l;
    l << "Bounds " << Rectangle(AControle) << "\n";
    l << "Client " << AControle.ClientWidth() << "x" << AControle.ClientHeight() << "\n";
    l << "BorderWidth " << AControle.BorderWidth() << "\n";
    if (auto* f = dynamic_cast<TCustomForm*>(&AControle)) {
        l << "Caption " << plateforme::EnUtf8(f->Caption()) << "\n";
        l << "BorderStyle " << Nom(f->BorderStyle()) << "\n";
        l << "BorderIcons " << Noms(f->BorderIcons()) << "\n";
        l << "FormStyle " << Nom(f->FormStyle()) << "\n";
        l << "Position " << Nom(f->Position()) << "\n";
        l << "DefaultMonitor " << Nom(f->DefaultMonitor()) << "\n";
        l << "PopupMode " << Nom(f->PopupMode()) << "\n";
        l << "KeyPreview " << f->KeyPreview << "\n";
    }
    l << "TabStop " << AControle.TabStop() << "\n";
    l << "ShowHint " << AControle.ShowHint() << "\n";
    l << "Color " << std::hex << static_cast<uint32_t>(AControle.Color()) << std::dec << "\n";
    const TFont* police = AControle.Font();
    l << "Font " << plateforme::EnUtf8(police->Name()) << " " << police->Height() << " " << std::hex
      << static_cast<uint32_t>(police->Color()) << std::dec << " " << Noms(police->Style()) << "\n";
    l << "CurrentPPI " << AControle.CurrentPPI() << "\n";
    const TPadding* p = AControle.Padding();
    l << "Padding " << Bords(p->Left(), p->Top(), p->Right(), p->Bottom()) << "\n";
    const TSizeConstraints* c = AControle.Constraints();
    l << "Constraints " << Bords(c->MinWidth(), c->MinHeight(), c->MaxWidth(), c->MaxHeight())
      << "\n";
    if (auto* d = dynamic_cast<TScrollingWinControl*>(&AControle)) {
        l << "AutoScroll " << d->AutoScroll() << "\n";
        l << "HorzScrollBar " << d->HorzScrollBar()->Visible() << " "
          << d->HorzScrollBar()->IsScrollBarVisible() << "\n";
        l << "VertScrollBar " << d->VertScrollBar()->Visible() << " "
          << d->VertScrollBar()->IsScrollBarVisible() << "\n";
    }
    for (int32_t i = 0; i < AControle.ControlCount(); ++i)
        Enfants(l, *AControle.Controls(i), "");
    return l.str();
}

::testing::AssertionResult TexteCommeReference(const std::string& AObtenu,
                                               const std::string& ARelatif) {
    const std::filesystem::path chemin = std::filesystem::path(KT_DOSSIER_ESSAIS) / ARelatif;
    std::ifstream lu(chemin, std::ios::binary);
    std::string attendu;
    if (lu) attendu.assign(std::istreambuf_iterator<char>(lu), {});
    if (lu && attendu == AObtenu) return ::testing::AssertionSuccess();

    const char* ecrire = std::getenv("KT_ECRIRE_REFERENCES");
    const bool enPlace = !lu && ecrire && std::string(ecrire) == "1";
    const std::filesystem::path cible =
        enPlace ? chemin
                : std::filesystem::path(DossierSortieImages()) /
                      (chemin.stem().string() + "-obtenu" + chemin.extension().string());
    std::error_code ec;
    std::filesystem::create_directories(cible.parent_path(), ec);
    std::ofstream(cible, std::ios::binary) << AObtenu;
    if (enPlace) return ::testing::AssertionSuccess();
    if (!lu)
        return ::testing::AssertionFailure()
               << "référence " << chemin << " absente ; obtenu : " << cible;

    std::istringstream a(attendu), o(AObtenu);
    std::string ligneA, ligneO;
    int32_t numero = 1;
    while (true) {
        const bool finA = !std::getline(a, ligneA), finO = !std::getline(o, ligneO);
        if (finA || finO || ligneA != ligneO) {
            return ::testing::AssertionFailure()
                   << chemin << ", ligne " << numero << " : attendu « " << (finA ? "(fin)" : ligneA)
                   << " », obtenu « " << (finO ? "(fin)" : ligneO)
                   << " » ; obtenu entier : " << cible;
        }
        ++numero;
    }
}

} // namespace essais

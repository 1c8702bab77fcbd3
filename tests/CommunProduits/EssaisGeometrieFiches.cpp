/*
 * Turns the geometry of a form or frame into text and compares it with a stored reference. The
 * text is recorded twice, just after creation and once shown, so a difference tells at which stage
 * the layout changed.
 */
#include "tests/CommunProduits/EssaisGeometrieFiches.h"

#include "CommunProduits/Affichage/base/KtForm.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ReleveGeometrie.h"

#include <ostream>

namespace essais {

namespace {

// With the toolkit's border modes and caption line, which the window's own do not show.
std::string Releve(TWinControl& AControle) {
    std::string texte = ReleverGeometrie(AControle);
    // Only the toolkit's own forms have these properties; for a frame or a plain form the text
    // ends with the common part.
    if (auto* f = dynamic_cast<TKtCustomForm*>(&AControle)) {
        texte += "Resizeable " + std::to_string(f->Resizeable()) + "\n";
        texte += "Maximiser " + std::to_string(f->Maximiser()) + "\n";
        texte += "SansBordure " + std::to_string(f->SansBordure()) + "\n";
        texte += "ShowCaption " + plateforme::EnUtf8(f->ShowCaption()) + "\n";
    }
    return texte;
}

} // namespace

// Found by GoogleTest through the argument's type, so a failing row shows its name.
void PrintTo(const TCasGeometrie& ACas, std::ostream* AFlux) {
    *AFlux << ACas.Nom;
}

::testing::AssertionResult GeometrieCommeReference(const TCasGeometrie& ACas,
                                                   const std::string& ADossier) {
    auto* hote = Creer<TForm>(Application, CreateNew);
    hote->SetBounds(0, 0, 800, 600);
    TWinControl* c = ACas.Creer(hote);
    std::string texte = "-- faite\n" + Releve(*c);
    // A form is shown by itself, whereas a frame needs the host as its visible parent.
    if (auto* f = dynamic_cast<TCustomForm*>(c)) {
        f->Show();
    } else {
        c->SetParent(hote);
        hote->Show();
    }
    // Lets the layout work queued by the showing finish before the second record.
    Application->ProcessMessages();
    texte += "-- affichée\n" + Releve(*c);
    hote->Free();
    return TexteCommeReference(texte, ADossier + "/" + ACas.Nom + ".txt");
}

} // namespace essais

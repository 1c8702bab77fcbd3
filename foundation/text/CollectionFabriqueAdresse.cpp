#include "foundation/text/CollectionFabriqueAdresse.h"

#include "foundation/text/Chaine.h"
#include "platform/rtl/ListeChaines.h"

TStringList* TFabriqueurAdresseCollection::SplitAdresse(const String& AAdresse) {
    if (AAdresse.empty()) return nullptr;
    TStringList* liste = Creer<TStringList>();
    try {
        for (const String& partie : Chaine::Decouper(AAdresse, u"."))
            liste->Add(partie);
    } catch (...) {
        liste->Free();
        throw;
    }
    return liste;
}

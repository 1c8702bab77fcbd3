#include "serialization/formats/I_Resultat.h"

String I_Resultat::TexteResultat(IResultat* AResultat, const String& ASeparateur) {
    if (AResultat == nullptr) return String();
    String texte = AResultat->GetMessage();
    for (const Ref<IResultat>& detail : AResultat->GetTousResultats()) {
        texte += ASeparateur;
        texte += detail->GetMessage();
    }
    return texte;
}

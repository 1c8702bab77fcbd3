#include "serialization/formats/FormatageResultat.h"

#include "serialization/formats/I_Resultat.h"

KT_CHAINE_RESSOURCE(RS_Detail, u"Détail :");

String FormatageResultat::ResultatEnChaine(IResultat* AResultat, bool AUneLigne) {
    if (AResultat == nullptr) return String();
    String texte = AResultat->GetMessage();
    const TypeTableauResultats details = AResultat->GetTousResultats();
    if (details.empty()) return texte;
    if (AUneLigne) {
        texte += u" (";
        texte += RS_Detail;
        texte += u" ";
        for (size_t i = 0; i < details.size(); ++i) {
            if (i > 0) texte += u" - ";
            texte += details[i]->GetMessage();
        }
        texte += u")";
    } else {
        texte += u"\r\n\r\n";
        texte += RS_Detail;
        texte += u"\r\n";
        for (const Ref<IResultat>& detail : details) {
            texte += u"\r\n";
            texte += detail->GetMessage();
        }
    }
    return texte;
}

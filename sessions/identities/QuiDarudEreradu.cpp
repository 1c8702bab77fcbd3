#include "sessions/identities/QuiDarudEreradu.h"

#include "foundation/system/OffuscationMemoire.h"

KT_DEFINIR_CLASSE(TQuiDarudEreradu, TQui)

String TQuiDarudEreradu::GetLibelle(Integer) {
    return u"Admin";
}

TypeLoginOffusque TQuiDarudEreradu::GetLogin() {
    return TypeLoginOffusque::Create(String());
}

TypeMotDePasseOffusque TQuiDarudEreradu::GetMotDePasse() {
    return TypeMotDePasseOffusque::Create(String());
}

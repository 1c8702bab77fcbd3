#!/usr/bin/env python3
"""The share of the grid's frame each painter takes, from a callgrind profile of
BenchPeintureListe (bench/README.md): the inclusive instructions of each painter's entry
point against those of the whole bitmap paint, per frame.

    bench/coutsPeintres.py callgrind.out FRAMES

A painter's entry point counts every call, nested ones included; the groups below are chosen
so that none holds another (the record painter's total is shown apart, it holds the others
it dispatches to).
"""

import re
import subprocess
import sys

# (caption, regular expression on the function's name)
GROUPES = [
    ("whole bitmap paint", r"^TKorvaListe::PeindreBitmap\(\)"),
    ("paint structure build", r"^StructPaintListe::ConstruireStructure\("),
    ("cell lines (Polyline)", r"^TCanevasQt::Polyline\("),
    ("record painter, all kinds", r"^TKorvaListe::DessinerInfosCell\(|^TPeintreInfosCell::DessinerInfosCell\("),
    ("  plain text cells", r"^TPeintresCellules::DrawStdCell\("),
    ("  check boxes", r"^TPeintresImages::DrawStdCoche\("),
    ("  glyphs", r"^TPeintresImages::DrawTessFontCell\("),
    ("  HTML cells", r"^TPeintresHtml::DrawStdHTML(Cache)?\("),
    ("grouping lines' fill", r"^TPeintresCumuls::DrawStdCumul\("),
    ("grouping arrows", r"DessinerFlecheCumul\("),
    ("grouping buttons", r"DessinerBoutonsCumul\("),
    ("grouping-cell drawing", r"DessinerCelluleCumul\("),
    ("total cells", r"^TPeintresCumuls::DrawTotalCell\("),
    ("error cells", r"DessinerCelluleErreur\("),
    ("raising and catching", r"^__cxa_throw$|^_Unwind_RaiseException$"),
    ("titles", r"^TKorvaListe::DrawTitle\(|^TPeintresCumuls::DrawTitle\("),
    ("meta-cell dispatch", r"^TKorvaListe::DessinerMetaCellule\("),
]


def main():
    fichier, images = sys.argv[1], int(sys.argv[2])
    sortie = subprocess.run(
        ["callgrind_annotate", "--inclusive=yes", "--threshold=100", fichier],
        capture_output=True, text=True, check=True).stdout
    couts = {}
    for ligne in sortie.splitlines():
        m = re.match(r"\s*([\d,]+)\s+\([\s\d.]+%\)\s+(.*?)(?: \[.*\])?$", ligne)
        if not m:
            continue
        valeur = int(m.group(1).replace(",", ""))
        nom = m.group(2)
        # "???:" or "file:" before the name.
        prefixe, deux_points, reste = nom.partition(":")
        if deux_points and not reste.startswith(":") and (prefixe == "???" or "/" in prefixe):
            nom = reste
        for libelle, motif in GROUPES:
            if re.search(motif, nom):
                couts[libelle] = max(couts.get(libelle, 0), valeur)
    total = couts.get("whole bitmap paint", 0)
    if not total:
        sys.exit("no bitmap paint in the profile")
    for libelle, _ in GROUPES:
        v = couts.get(libelle, 0)
        print(f"{libelle:28s} {v / images / 1e6:8.2f} M/frame  {100 * v / total:5.1f} %")


if __name__ == "__main__":
    main()

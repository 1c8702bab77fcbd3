#pragma once
// The generated HTML documents the HTML benchmarks read: a mix of paragraphs with inline
// elements and attributes, entities, comments, lists, tables with a run misplaced in a row and
// pre blocks, up to a size in bytes.

#include <cstddef>
#include <string>

namespace bancs {

inline std::string DocumentHtmlMelange(size_t ATaille) {
    std::string d = "<!DOCTYPE html><html><body>";
    for (int i = 0; d.size() < ATaille; ++i) {
        const std::string n = std::to_string(i);
        d += "<!-- section " + n + " -->";
        d += "<div id=\"d" + n + "\" style=\"margin:2px;color:#336699\"><p class=\"c\">Texte " + n +
             " avec <b>gras</b>, <i>italique</i> &amp; <a href=\"x" + n +
             "\">lien</a>&nbsp;&eacute;t&eacute;</p>\r\n";
        d += "<ul><li>un</li><li>deux <span>trois</span></li></ul>";
        d += "<table border=\"1\"><tr>hors<td>a " + n + "</td><td>b</td></tr></table>";
        d += "<pre>ligne 1\r\nligne 2</pre></div>\n";
    }
    d += "</body></html>";
    return d;
}

} // namespace bancs

#pragma once

#include <QString>

// Bookmark files as browsers write them (moc reads no raw strings).
inline const QString kFirefox = QStringLiteral(R"(<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'none'">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks Menu</H1>

<DL><p>
    <DT><A HREF="https://news.example/" ADD_DATE="1690000000" LAST_MODIFIED="1690000001" ICON_URI="https://news.example/favicon.ico" ICON="data:image/png;base64,iVBORw0KGgo=">News &gt; Today</A>
    <DD>A description with <b>markup</b>
    <HR>
    <DT><H3 ADD_DATE="1" LAST_MODIFIED="2">Папка</H3>
    <DL><p>
        <DT><H3>Вложенная</H3>
        <DL><p>
            <DT><A HREF="http://deep.example/a?b=1&amp;c=2">Deep</A>
        </DL><p>
        <DT><A HREF="place:parent=menu________">Recent Tags</A>
    </DL><p>
    <DT><H3 ADD_DATE="3" LAST_MODIFIED="4" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>
    <DL><p>
        <DT><A HREF="https://bar.example/">Bar</A>
        <DT><H3>Sub</H3>
        <DL><p>
            <DT><A HREF="https://subbar.example/">Sub bar</A>
        </DL><p>
    </DL><p>
</DL>
)");
inline const QString kAnyCase = QStringLiteral(R"(<!doctype netscape-bookmark-file-1>
<dl><p>
<dt><h3 personal_toolbar_folder='TRUE' add_date=1>Панель</h3>
<dl>
<dt><a add_date=5 href=https://one.example/x>One</a>
<dt><A icon="x>y" Href = "https://two.example/">Two</A></dt>
</dl>
<dt><a HREF='http://three.example/'>Three
 spread   over lines</a>
</dl>)");
inline const QString kEntities = QStringLiteral(R"(<DL>
<DT><A HREF="https://e.example/?q=&quot;a&quot;&amp;x=&#49;&#x32;">&laquo;Кавычки&raquo; &amp; &#1055;&#x440;&#1080; &nbsp;&unknown; &amp R&D</A>
</DL>)");
inline const QString kFromBrowser = QStringLiteral(R"x(<DL><p>
<DT><H3 PERSONAL_TOOLBAR_FOLDER="true">Bookmarks bar</H3>
<DL><p><DT><A HREF="https://bar.example/">Bar</A><DT><A HREF="http://b.ru/">B again</A></DL><p>
<DT><A HREF="https://пример.рф/">Пример</A>
<DT><A HREF="javascript:void(0)">Script</A>
</DL><p>)x");

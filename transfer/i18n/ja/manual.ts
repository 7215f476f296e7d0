<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the manual transfer screen. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="126">
        <source>選択したファイルを削除しました。</source>
        <translation>選択したファイルを削除しました。</translation>
    </message>
    <message id="193">
        <source>選択されているファイルを削除しますか？</source>
        <translation>選択されているファイルを削除しますか？</translation>
    </message>
    <message id="4005">
        <source>［接続先］を選んで［接続］を押すと、端末のフォルダが右側に表示されます。
左側のPCのファイルを選んで［→］を押すと端末の表示中のフォルダへ送信し、フォルダの付いた［→］では送信先のフォルダを指定できます。右側の端末のファイルを選んで［←］を押すとPCのフォルダへ受信します。ファイルはこの画面へドロップしても送信できます。
フォルダはダブルクリックかEnterで開き、BackSpaceで一つ上へ戻ります。F2キーか選択中の項目のクリックで名前を変更し、Deleteキーで削除します。</source>
        <translation>［接続先］を選んで［接続］を押すと、端末のフォルダが右側に表示されます。
左側のPCのファイルを選んで［→］を押すと端末の表示中のフォルダへ送信し、フォルダの付いた［→］では送信先のフォルダを指定できます。右側の端末のファイルを選んで［←］を押すとPCのフォルダへ受信します。ファイルはこの画面へドロップしても送信できます。
フォルダはダブルクリックかEnterで開き、BackSpaceで一つ上へ戻ります。F2キーか選択中の項目のクリックで名前を変更し、Deleteキーで削除します。</translation>
    </message>
    <message id="7016">
        <source>既に%1が存在します。上書きしますか？</source>
        <translation>既に%1が存在します。上書きしますか？</translation>
    </message>
    <message id="8500">
        <source>..\</source>
        <translation>..\</translation>
    </message>
    <message id="8501">
        <source>.\</source>
        <translation>.\</translation>
    </message>
    <message id="D133.1008">
        <source>切断</source>
        <translation>切断</translation>
    </message>
    <message id="D133.1029">
        <source>接続</source>
        <translation>接続</translation>
    </message>
    <message id="D133.1042">
        <source>説明</source>
        <translation>説明</translation>
    </message>
    <message id="D133.1050">
        <source>トップへ</source>
        <translation>トップへ</translation>
    </message>
    <message id="D133.1051">
        <source>接続先</source>
        <translation>接続先</translation>
    </message>
    <message id="D133.1053">
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message id="D133.1055">
        <source>参照...</source>
        <translation>参照...</translation>
    </message>
    <message id="D133.1056">
        <source>→</source>
        <translation>→</translation>
    </message>
    <message id="D133.1057">
        <source>←</source>
        <translation>←</translation>
    </message>
    <message id="D133.1058">
        <source>フォルダ：</source>
        <translation>フォルダ：</translation>
    </message>
    <message id="D133.1059">
        <source>端末</source>
        <translation>端末</translation>
    </message>
    <message id="D133.1065">
        <source>→</source>
        <translation>→</translation>
    </message>
    <message id="D133.1185">
        <source>フォルダ：</source>
        <translation>フォルダ：</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the manual transfer screen. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="126">
        <source>選択したファイルを削除しました。</source>
        <translation>The selected files were deleted.</translation>
    </message>
    <message id="193">
        <source>選択されているファイルを削除しますか？</source>
        <translation>Delete the selected files?</translation>
    </message>
    <message id="4005">
        <source>［接続先］を選んで［接続］を押すと、端末のフォルダが右側に表示されます。
左側のPCのファイルを選んで［→］を押すと端末の表示中のフォルダへ送信し、フォルダの付いた［→］では送信先のフォルダを指定できます。右側の端末のファイルを選んで［←］を押すとPCのフォルダへ受信します。ファイルはこの画面へドロップしても送信できます。
フォルダはダブルクリックかEnterで開き、BackSpaceで一つ上へ戻ります。F2キーか選択中の項目のクリックで名前を変更し、Deleteキーで削除します。</source>
        <translation>Choose the destination and press Connect: the terminal's folder appears on the right.
Select PC files on the left and press → to send them into the terminal folder shown; the → with the folder sends them into a folder you name. Select terminal files on the right and press ← to receive them into the PC folder. Files dropped on this screen are sent as well.
Double-click or Enter opens a folder, Backspace goes one folder up. F2 or a click on the selected item renames it, the Delete key deletes it.</translation>
    </message>
    <message id="7016">
        <source>既に%1が存在します。上書きしますか？</source>
        <translation>%1 already exists. Overwrite it?</translation>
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
        <translation>Disconnect</translation>
    </message>
    <message id="D133.1029">
        <source>接続</source>
        <translation>Connect</translation>
    </message>
    <message id="D133.1042">
        <source>説明</source>
        <translation>Help</translation>
    </message>
    <message id="D133.1050">
        <source>トップへ</source>
        <translation>Top</translation>
    </message>
    <message id="D133.1051">
        <source>接続先</source>
        <translation>Destination</translation>
    </message>
    <message id="D133.1053">
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message id="D133.1055">
        <source>参照...</source>
        <translation>Browse...</translation>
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
        <translation>Folder:</translation>
    </message>
    <message id="D133.1059">
        <source>端末</source>
        <translation>Terminal</translation>
    </message>
    <message id="D133.1065">
        <source>→</source>
        <translation>→</translation>
    </message>
    <message id="D133.1185">
        <source>フォルダ：</source>
        <translation>Folder:</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of received-file storage. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="108">
        <source>%s を一時フォルダに設定出来ませんでした(%d) </source>
        <translation>Could not use %s as the temporary folder (%d) </translation>
    </message>
    <message id="9089">
        <source>%sのオープンに失敗しました(%d)</source>
        <translation>Failed to open %s (%d)</translation>
    </message>
    <message id="9090">
        <source>%sの作成に失敗しました(%d)</source>
        <translation>Failed to create %s (%d)</translation>
    </message>
    <message id="9092">
        <source>%sの削除に失敗しました(%d)</source>
        <translation>Failed to delete %s (%d)</translation>
    </message>
    <message id="9097">
        <source>%1を%2で受信しました</source>
        <translation>Received %1 (%2)</translation>
    </message>
    <message id="9098">
        <source>追加書き込み</source>
        <translation>appended</translation>
    </message>
    <message id="9099">
        <source>名前を変えて保存</source>
        <translation>saved under a new name</translation>
    </message>
    <message id="9100">
        <source>上書き保存</source>
        <translation>overwritten</translation>
    </message>
    <message id="9103">
        <source>%1を受信しました</source>
        <translation>Received %1</translation>
    </message>
    <message id="9111">
        <source>%sの保存に失敗しました(%d)</source>
        <translation>Failed to save %s (%d)</translation>
    </message>
    <message id="9112">
        <source>ファイルコピーに失敗したため、%sにファイルを保存します。</source>
        <translation>Copying the file failed; saving it in %s.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of received-file storage. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="108">
        <source>%s を一時フォルダに設定出来ませんでした(%d) </source>
        <translation>%s を一時フォルダに設定出来ませんでした(%d) </translation>
    </message>
    <message id="9089">
        <source>%sのオープンに失敗しました(%d)</source>
        <translation>%sのオープンに失敗しました(%d)</translation>
    </message>
    <message id="9090">
        <source>%sの作成に失敗しました(%d)</source>
        <translation>%sの作成に失敗しました(%d)</translation>
    </message>
    <message id="9092">
        <source>%sの削除に失敗しました(%d)</source>
        <translation>%sの削除に失敗しました(%d)</translation>
    </message>
    <message id="9097">
        <source>%1を%2で受信しました</source>
        <translation>%1を%2で受信しました</translation>
    </message>
    <message id="9098">
        <source>追加書き込み</source>
        <translation>追加書き込み</translation>
    </message>
    <message id="9099">
        <source>名前を変えて保存</source>
        <translation>名前を変えて保存</translation>
    </message>
    <message id="9100">
        <source>上書き保存</source>
        <translation>上書き保存</translation>
    </message>
    <message id="9103">
        <source>%1を受信しました</source>
        <translation>%1を受信しました</translation>
    </message>
    <message id="9111">
        <source>%sの保存に失敗しました(%d)</source>
        <translation>%sの保存に失敗しました(%d)</translation>
    </message>
    <message id="9112">
        <source>ファイルコピーに失敗したため、%sにファイルを保存します。</source>
        <translation>ファイルコピーに失敗したため、%sにファイルを保存します。</translation>
    </message>
</context>
</TS>

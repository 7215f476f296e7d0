<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the listen screen. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="7021">
        <source>設定を削除しますか？</source>
        <translation>Delete the settings?</translation>
    </message>
    <message id="4000">
        <source>待ち受けに使う接続先にチェックを付け、受信フォルダと送信フォルダを指定して［開始］を押してください。
端末から送られたファイルは受信フォルダに保存され、端末が要求したファイルは送信フォルダから送られます。
同じ名前のファイルがあるときの扱いは「受信時同名ファイル」で選びます。
設定は［保存］で保存され、［削除］で初期値に戻ります。</source>
        <translation>Check the destinations to wait on, choose the receive folder and the send folder, then press Start.
Files a terminal sends are stored in the receive folder; files a terminal asks for are sent from the send folder.
What happens when a received file already exists is chosen under "Same file name".
Save keeps the settings; Delete returns them to their defaults.</translation>
    </message>
    <message id="61206">
        <source>COM</source>
        <translation>COM</translation>
    </message>
    <message id="61207">
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message id="61208">
        <source>LAN</source>
        <translation>LAN</translation>
    </message>
    <message id="61209">
        <source>無線</source>
        <translation>Wireless</translation>
    </message>
    <message id="D134.1066">
        <source>接続先一覧</source>
        <translation>Destinations</translation>
    </message>
    <message id="D134.1080">
        <source>待ち受け状態で起動</source>
        <translation>Start listening when the program starts</translation>
    </message>
    <message id="D134.1068">
        <source>受信フォルダ</source>
        <translation>Receive folder</translation>
    </message>
    <message id="D134.1070">
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message id="D134.1071">
        <source>端末名毎にサブフォルダがある</source>
        <translation>One subfolder per terminal name</translation>
    </message>
    <message id="D134.1072">
        <source>受信時同名ファイル</source>
        <translation>Same file name</translation>
    </message>
    <message id="D134.1073">
        <source>追加書き込み</source>
        <translation>Append</translation>
    </message>
    <message id="D134.1074">
        <source>名前を変えて保存</source>
        <translation>Save under a new name</translation>
    </message>
    <message id="D134.1075">
        <source>上書き</source>
        <translation>Overwrite</translation>
    </message>
    <message id="D134.1076">
        <source>送信フォルダ</source>
        <translation>Send folder</translation>
    </message>
    <message id="D134.1078">
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message id="D134.1116">
        <source>モデムを使用する</source>
        <translation>Use a modem</translation>
    </message>
    <message id="D134.1006">
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message id="D134.1033">
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message id="D134.1048">
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message id="D134.1051">
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message id="D134.1050">
        <source>トップへ</source>
        <translation>Top</translation>
    </message>
    <message id="D134.1042">
        <source>説明</source>
        <translation>Help</translation>
    </message>
    <message id="M182.32775">
        <source>すべて選択</source>
        <translation>Check all</translation>
    </message>
    <message id="M182.32776">
        <source>すべて解除</source>
        <translation>Uncheck all</translation>
    </message>
    <message id="M182.32778">
        <source>ユニットの追加</source>
        <translation>Add a unit</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the listen screen. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="7021">
        <source>設定を削除しますか？</source>
        <translation>設定を削除しますか？</translation>
    </message>
    <message id="4000">
        <source>待ち受けに使う接続先にチェックを付け、受信フォルダと送信フォルダを指定して［開始］を押してください。
端末から送られたファイルは受信フォルダに保存され、端末が要求したファイルは送信フォルダから送られます。
同じ名前のファイルがあるときの扱いは「受信時同名ファイル」で選びます。
設定は［保存］で保存され、［削除］で初期値に戻ります。</source>
        <translation>待ち受けに使う接続先にチェックを付け、受信フォルダと送信フォルダを指定して［開始］を押してください。
端末から送られたファイルは受信フォルダに保存され、端末が要求したファイルは送信フォルダから送られます。
同じ名前のファイルがあるときの扱いは「受信時同名ファイル」で選びます。
設定は［保存］で保存され、［削除］で初期値に戻ります。</translation>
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
        <translation>無線</translation>
    </message>
    <message id="D134.1066">
        <source>接続先一覧</source>
        <translation>接続先一覧</translation>
    </message>
    <message id="D134.1080">
        <source>待ち受け状態で起動</source>
        <translation>待ち受け状態で起動</translation>
    </message>
    <message id="D134.1068">
        <source>受信フォルダ</source>
        <translation>受信フォルダ</translation>
    </message>
    <message id="D134.1070">
        <source>参照...</source>
        <translation>参照...</translation>
    </message>
    <message id="D134.1071">
        <source>端末名毎にサブフォルダがある</source>
        <translation>端末名毎にサブフォルダがある</translation>
    </message>
    <message id="D134.1072">
        <source>受信時同名ファイル</source>
        <translation>受信時同名ファイル</translation>
    </message>
    <message id="D134.1073">
        <source>追加書き込み</source>
        <translation>追加書き込み</translation>
    </message>
    <message id="D134.1074">
        <source>名前を変えて保存</source>
        <translation>名前を変えて保存</translation>
    </message>
    <message id="D134.1075">
        <source>上書き</source>
        <translation>上書き</translation>
    </message>
    <message id="D134.1076">
        <source>送信フォルダ</source>
        <translation>送信フォルダ</translation>
    </message>
    <message id="D134.1078">
        <source>参照...</source>
        <translation>参照...</translation>
    </message>
    <message id="D134.1116">
        <source>モデムを使用する</source>
        <translation>モデムを使用する</translation>
    </message>
    <message id="D134.1006">
        <source>開始</source>
        <translation>開始</translation>
    </message>
    <message id="D134.1033">
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message id="D134.1048">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="D134.1051">
        <source>削除</source>
        <translation>削除</translation>
    </message>
    <message id="D134.1050">
        <source>トップへ</source>
        <translation>トップへ</translation>
    </message>
    <message id="D134.1042">
        <source>説明</source>
        <translation>説明</translation>
    </message>
    <message id="M182.32775">
        <source>すべて選択</source>
        <translation>すべて選択</translation>
    </message>
    <message id="M182.32776">
        <source>すべて解除</source>
        <translation>すべて解除</translation>
    </message>
    <message id="M182.32778">
        <source>ユニットの追加</source>
        <translation>ユニットの追加</translation>
    </message>
</context>
</TS>

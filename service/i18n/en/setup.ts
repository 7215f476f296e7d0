<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the service installer. -->
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="57344">
        <source>HX-Rシリーズ データ転送サービス インストーラ</source>
        <translation>HX-R Series Data Transfer Service Installer</translation>
    </message>
    <message id="57345">
        <source>HX-R Series Data Transfer Server Service</source>
        <translation>HX-R Series Data Transfer Server Service</translation>
    </message>
    <message id="57346">
        <source>HX-R Series Data Transfer Service</source>
        <translation>HX-R Series Data Transfer Service</translation>
    </message>
    <message id="57347">
        <source>HxrTransferService</source>
        <translation>HxrTransferService</translation>
    </message>
    <message id="57348">
        <source>HXR-FTSS</source>
        <translation>HXR-FTSS</translation>
    </message>
    <message id="1">
        <source>データ転送サービスのインストールに失敗しました。

以下のような原因が考えられます。
・既に同名のサービスがインストールされている。
・インストールするための権限がない。
ご使用のPCの管理者にご確認ください。</source>
        <translation>Installing the data transfer service failed.

Possible causes:
- A service of the same name is already installed.
- You have no rights to install it.
Please ask the administrator of this PC.</translation>
    </message>
    <message id="2">
        <source>データ転送サービスのインストールが終了しました。
データ転送サービスを開始してください。

お使いのPCでセキュリティソフト（Windows標準の”Windowsファイアウォール”を含む）によるパケットフィルタリングを実施している場合、
本アプリケーションに対するフィルタリングを解除してください。</source>
        <translation>The data transfer service has been installed.
Please start the data transfer service.

If security software on this PC (including the standard firewall) filters packets,
please allow this application through the filter.</translation>
    </message>
    <message id="3">
        <source>データ転送サービスのアンインストールに失敗しました。

以下のような原因が考えられます。
・誤ったサービス名を指定している。
・既にアンインストールされている。
・アンインストールするための権限がない。
ご使用のPCの管理者にご確認ください。</source>
        <translation>Uninstalling the data transfer service failed.

Possible causes:
- The service name is wrong.
- It has already been uninstalled.
- You have no rights to uninstall it.
Please ask the administrator of this PC.</translation>
    </message>
    <message id="4">
        <source>データ転送サービスのアンインストールを終了しました。</source>
        <translation>The data transfer service has been uninstalled.</translation>
    </message>
    <message id="5">
        <source>データ転送サービスをアンインストールします。
データ転送サービスが起動中の場合は、停止してください。</source>
        <translation>The data transfer service will be uninstalled.
If the data transfer service is running, please stop it.</translation>
    </message>
    <message id="63200">
        <source>この操作には管理者(root)権限が必要です。</source>
        <translation>This operation needs administrator (root) rights.</translation>
    </message>
    <message id="63201">
        <source>サービス名に使用できない文字が含まれています。</source>
        <translation>The service name contains characters that cannot be used.</translation>
    </message>
    <message id="63202">
        <source>サービスプログラム(%1)が見つかりません。</source>
        <translation>The service program (%1) was not found.</translation>
    </message>
    <message id="63203">
        <source>使い方:
  HxrServiceSetup install [--name 名前] [--manual] [--start] [--root フォルダ]
  HxrServiceSetup uninstall [--name 名前] [--purge] [--root フォルダ]
  HxrServiceSetup --help
引数なしで起動するとダイアログを表示します。
終了コード: 0 完了、1 失敗、2 使い方の誤り、3 インストール済み/未インストール、4 root権限が必要</source>
        <translation>Usage:
  HxrServiceSetup install [--name NAME] [--manual] [--start] [--root FOLDER]
  HxrServiceSetup uninstall [--name NAME] [--purge] [--root FOLDER]
  HxrServiceSetup --help
Without arguments the dialog opens.
Exit status: 0 done, 1 failed, 2 usage error, 3 already installed / not installed, 4 needs root</translation>
    </message>
    <message id="D102.S1">
        <source>サービス名</source>
        <translation>Service name</translation>
    </message>
    <message id="D102.1006">
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message id="D102.1007">
        <source>手動</source>
        <translation>Manual</translation>
    </message>
    <message id="D102.1008">
        <source>スタートアップの種類</source>
        <translation>Startup type</translation>
    </message>
    <message id="D102.1002">
        <source>インストール</source>
        <translation>Install</translation>
    </message>
    <message id="D102.1003">
        <source>アンインストール</source>
        <translation>Uninstall</translation>
    </message>
</context>
</TS>

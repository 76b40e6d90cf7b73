<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AC10Page</name>
    <message>
        <source>Kivo AC10</source>
        <translation>Киво AC10</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Vertical tilt angle:</source>
        <translation>Угол наклона:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>&amp;Alarm threshold:</source>
        <translation>Поро&amp;г тревоги:</translation>
    </message>
    <message>
        <source>S&amp;ensitivity:</source>
        <translation>&amp;Чувствительность:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
</context>
<context>
    <name>BootloaderRecovery</name>
    <message>
        <source>Device in bootloader</source>
        <translation>Устройство в загрузчике</translation>
    </message>
    <message>
        <source>The device is waiting in its bootloader for a firmware, as after an update that was cut short. Its settings cannot be read there: no backup of them is made. Upload a firmware file to bring it back?</source>
        <translation>Устройство ожидает прошивку в загрузчике, как после прерванного обновления. В загрузчике его настройки прочитать нельзя: резервная копия не создаётся. Загрузить файл прошивки, чтобы восстановить его?</translation>
    </message>
</context>
<context>
    <name>CProductionJson</name>
    <message>
        <source>IMEI</source>
        <translation>IMEI</translation>
    </message>
    <message>
        <source>Серийный номер</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Дата производства / регистрации</source>
        <translation>Дата производства / регистрации</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Версия прошивки для процессора</source>
        <translation>Версия прошивки для процессора</translation>
    </message>
    <message>
        <source>DevEUI</source>
        <translation>DevEUI</translation>
    </message>
    <message>
        <source>AppEUI</source>
        <translation>AppEUI</translation>
    </message>
    <message>
        <source>AppKey</source>
        <translation>AppKey</translation>
    </message>
    <message>
        <source>DevAddr</source>
        <translation>DevAddr</translation>
    </message>
    <message>
        <source>AppSKey</source>
        <translation>AppSKey</translation>
    </message>
    <message>
        <source>NwkSKey</source>
        <translation>NwkSKey</translation>
    </message>
    <message>
        <source>Ремонт - дефект</source>
        <translation>Ремонт - дефект</translation>
    </message>
    <message>
        <source>Ремонт - что сделано</source>
        <translation>Ремонт - что сделано</translation>
    </message>
    <message>
        <source>[УРМ] Тип изделия</source>
        <translation>[УРМ] Тип изделия</translation>
    </message>
    <message>
        <source>[УРМ] Порядковый номер изделия</source>
        <translation>[УРМ] Порядковый номер изделия</translation>
    </message>
    <message>
        <source>[УРМ] Заказ изделия</source>
        <translation>[УРМ] Заказ изделия</translation>
    </message>
    <message>
        <source>Текущая дата</source>
        <translation>Текущая дата</translation>
    </message>
</context>
<context>
    <name>DLX1Page</name>
    <message>
        <source>DLX-1</source>
        <translation>DLX-1</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Vertical tilt angle:</source>
        <translation>Угол наклона:</translation>
    </message>
    <message>
        <source>Power supply voltage, mV:</source>
        <translation>Напряжение питания, мВ:</translation>
    </message>
    <message>
        <source>Power supply current, mA:</source>
        <translation>Ток питания, мА:</translation>
    </message>
    <message>
        <source>Input voltage, V:</source>
        <translation>Входное напряжение, В:</translation>
    </message>
    <message>
        <source>Device state:</source>
        <translation>Состояние устройства:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Широта:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Долгота:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>&amp;Autonomous transmission period:</source>
        <translation>&amp;Период передачи (автономный):</translation>
    </message>
    <message>
        <source>&amp;Common transmission period:</source>
        <translation>П&amp;ериод передачи (обычный):</translation>
    </message>
    <message>
        <source>&amp;Guard transmission period:</source>
        <translation>Пе&amp;риод передачи (охрана):</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>A&amp;larm tilt angle, degrees:</source>
        <translation>&amp;Угол наклона для тревоги, °:</translation>
    </message>
    <message>
        <source>L&amp;ow voltage limit:</source>
        <translation>&amp;Нижний порог напряжения:</translation>
    </message>
    <message>
        <source>&amp;High voltage limit:</source>
        <translation>&amp;Верхний порог напряжения:</translation>
    </message>
    <message>
        <source>M&amp;easured voltage:</source>
        <translation>&amp;Измеряемое напряжение:</translation>
    </message>
    <message>
        <source>Enable GNSS</source>
        <translation>Включить GNSS</translation>
    </message>
    <message>
        <source>Guard mode</source>
        <translation>Режим охраны</translation>
    </message>
</context>
<context>
    <name>DW10Page</name>
    <message>
        <source>Kivo DW10</source>
        <translation>Киво DW10</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Opening sensor 1:</source>
        <translation>Датчик открытия 1:</translation>
    </message>
    <message>
        <source>Opening sensor 2:</source>
        <translation>Датчик открытия 2:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>&amp;Opening sensor 1 trigger:</source>
        <translation>&amp;Срабатывание датчика открытия 1:</translation>
    </message>
    <message>
        <source>O&amp;pening sensor 2 trigger:</source>
        <translation>С&amp;рабатывание датчика открытия 2:</translation>
    </message>
    <message>
        <source>&amp;Alarm threshold:</source>
        <translation>Поро&amp;г тревоги:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
</context>
<context>
    <name>DeviceExchanger</name>
    <message>
        <source>Connection with device is lost</source>
        <translation>Связь с устройством потеряна</translation>
    </message>
    <message>
        <source>Device settings received</source>
        <translation>Настройки устройства получены</translation>
    </message>
    <message>
        <source>Device settings applied</source>
        <translation>Настройки устройства применены</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Доступ запрещён</translation>
    </message>
    <message>
        <source>Error save settings</source>
        <translation>Ошибка сохранения настроек</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Доступ разрешён</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Exceed number of attempts</source>
        <translation>Превышено число попыток</translation>
    </message>
    <message>
        <source>Device is found, but it&apos;s busy</source>
        <translation>Устройство найдено, но занято</translation>
    </message>
    <message>
        <source>Can&apos;t save settings, device isn&apos;t connected</source>
        <translation>Невозможно сохранить настройки: устройство не подключено</translation>
    </message>
    <message>
        <source>Can&apos;t save settings, region settings is empty</source>
        <translation>Невозможно сохранить настройки: частотный план не задан</translation>
    </message>
    <message>
        <source>Can&apos;t open firmware file, device disconnected</source>
        <translation>Не удалось открыть файл прошивки, устройство отключено</translation>
    </message>
    <message>
        <source>Uploading firmware...</source>
        <translation>Загрузка прошивки...</translation>
    </message>
    <message>
        <source>Frimware uploading done, device disconnected</source>
        <translation>Загрузка прошивки завершена, устройство отключено</translation>
    </message>
    <message>
        <source>Frimware uploading failed, device disconnected</source>
        <translation>Ошибка загрузки прошивки, устройство отключено</translation>
    </message>
    <message>
        <source>Can&apos;t update firmware, flash memory corruption. Device disconnected</source>
        <translation>Не удалось обновить прошивку, повреждена флеш-память. Устройство отключено</translation>
    </message>
    <message>
        <source>Wait for device reconnection...</source>
        <translation>Ожидание переподключения устройства...</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Device reconnected</source>
        <translation>Устройство переподключено</translation>
    </message>
    <message>
        <source>Waiting for the device&apos;s bootloader...</source>
        <translation>Ожидание загрузчика устройства...</translation>
    </message>
    <message>
        <source>Connection with device is lost during the upload. Plug the device in again and upload the firmware again to bring it back</source>
        <translation>Связь с устройством потеряна во время загрузки прошивки. Подключите устройство снова и загрузите прошивку ещё раз, чтобы восстановить его</translation>
    </message>
    <message>
        <source>The bootloader did not answer, device disconnected</source>
        <translation>Загрузчик не ответил, устройство отключено</translation>
    </message>
    <message>
        <source>no such port: %1</source>
        <translation>нет такого порта: %1</translation>
    </message>
    <message>
        <source>no permission to open %1: install the package&apos;s udev rule and plug the device in again, or add yourself to the dialout group (sudo usermod -aG dialout $USER) and log in again</source>
        <translation>нет прав на открытие %1: установите правило udev из пакета и подключите устройство заново или добавьте себя в группу dialout (sudo usermod -aG dialout $USER) и войдите в систему снова</translation>
    </message>
</context>
<context>
    <name>DeviceHistoryDialog</name>
    <message>
        <source>before a firmware update</source>
        <translation>перед обновлением прошивки</translation>
    </message>
    <message>
        <source>Device history</source>
        <translation>История устройства</translation>
    </message>
    <message>
        <source>No settings of device %1 have been kept yet: a backup is made before every write and every firmware update.</source>
        <translation>Настройки устройства %1 ещё не сохранялись: копия делается перед каждой записью и каждым обновлением прошивки.</translation>
    </message>
    <message>
        <source>The settings device %1 held before each write, newest first. &quot;Restore&quot; shows what would change and writes the chosen entry back.</source>
        <translation>Настройки, которые устройство %1 хранило перед каждой записью, сначала новые. «Восстановить» покажет, что изменится, и запишет выбранную запись обратно.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Changed by the write</source>
        <translation>Изменено записью</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>Восстановить…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>DeviceInfoPage</name>
    <message>
        <source>Device info</source>
        <translation>Об устройстве</translation>
    </message>
    <message>
        <source>Device output</source>
        <translation>Вывод устройства</translation>
    </message>
    <message>
        <source>ABP info</source>
        <translation>Параметры ABP</translation>
    </message>
    <message>
        <source>Device address:</source>
        <translation>Адрес устройства:</translation>
    </message>
    <message>
        <source>Application session key:</source>
        <translation>Сеансовый ключ приложения:</translation>
    </message>
    <message>
        <source>Network session key:</source>
        <translation>Сеансовый ключ сети:</translation>
    </message>
    <message>
        <source>Devicel info</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Device model:</source>
        <translation>Модель устройства:</translation>
    </message>
    <message>
        <source>Device time (UTC):</source>
        <translation>Время устройства (UTC):</translation>
    </message>
    <message>
        <source>Firmware version:</source>
        <translation>Версия прошивки:</translation>
    </message>
    <message>
        <source> Update firmware</source>
        <translation> Обновить прошивку</translation>
    </message>
    <message>
        <source>Network info</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Join status:</source>
        <translation>Состояние подключения:</translation>
    </message>
    <message>
        <source>Warranty packet counter:</source>
        <translation>Гарантийный счётчик пакетов:</translation>
    </message>
    <message>
        <source> Join network</source>
        <translation> Подключиться к сети</translation>
    </message>
    <message>
        <source>Link check</source>
        <translation>Проверка связи</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Качество:</translation>
    </message>
    <message>
        <source>Gateways count:</source>
        <translation>Число шлюзов:</translation>
    </message>
    <message>
        <source> Link check</source>
        <translation> Проверка связи</translation>
    </message>
    <message>
        <source>OTAA info</source>
        <translation>Параметры OTAA</translation>
    </message>
    <message>
        <source>Device EUI:</source>
        <translation>EUI устройства:</translation>
    </message>
    <message>
        <source>Application EUI:</source>
        <translation>EUI приложения:</translation>
    </message>
    <message>
        <source>Application key:</source>
        <translation>Ключ приложения:</translation>
    </message>
    <message>
        <source>Key management</source>
        <translation>Управление ключами</translation>
    </message>
    <message>
        <source>Edit device keys</source>
        <translation>Изменить ключи устройства</translation>
    </message>
    <message>
        <source>Reset keys to default</source>
        <translation>Сбросить ключи к заводским</translation>
    </message>
</context>
<context>
    <name>DeviceReadingSign</name>
    <message>
        <source>Reading the device…</source>
        <translation>Чтение устройства…</translation>
    </message>
</context>
<context>
    <name>DevicesButton</name>
    <message>
        <source> Devices</source>
        <translation> Устройства</translation>
    </message>
</context>
<context>
    <name>DevicesDialog</name>
    <message>
        <source>The run has ended: save the report to keep each device&apos;s outcome.</source>
        <translation>Запись закончена: сохраните отчёт, чтобы сохранить итог каждого устройства.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Choose profile…</source>
        <translation>Выбрать профиль…</translation>
    </message>
    <message>
        <source>Apply to checked devices</source>
        <translation>Записать в отмеченные устройства</translation>
    </message>
    <message>
        <source>Save report…</source>
        <translation>Сохранить отчёт…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Profile %1 for %2</source>
        <translation>Профиль %1 для %2</translation>
    </message>
    <message>
        <source>No profile chosen</source>
        <translation>Профиль не выбран</translation>
    </message>
    <message>
        <source>Profile not loaded from %1: %2</source>
        <translation>Профиль не загружен из %1: %2</translation>
    </message>
    <message>
        <source>the file names no model</source>
        <translation>в файле не указана модель</translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) to write.</source>
        <translation>
            <numerusform>%n параметр для записи.</numerusform>
            <numerusform>%n параметра для записи.</numerusform>
            <numerusform>%n параметров для записи.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) to write; left out: %1 (each device keeps its own keys, addresses and password).</source>
        <translation>
            <numerusform>%n параметр для записи; пропущены: %1 (у каждого устройства остаются свои ключи, адреса и пароль).</numerusform>
            <numerusform>%n параметра для записи; пропущены: %1 (у каждого устройства остаются свои ключи, адреса и пароль).</numerusform>
            <numerusform>%n параметров для записи; пропущены: %1 (у каждого устройства остаются свои ключи, адреса и пароль).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Writing the profile to %n device(s)…</source>
        <translation>
            <numerusform>Запись профиля в %n устройство…</numerusform>
            <numerusform>Запись профиля в %n устройства…</numerusform>
            <numerusform>Запись профиля в %n устройств…</numerusform>
        </translation>
    </message>
    <message>
        <source>Report not saved: its name must end in .json or .csv</source>
        <translation>Отчёт не сохранён: имя файла должно оканчиваться на .json или .csv</translation>
    </message>
    <message>
        <source>Report not saved to %1: %2</source>
        <translation>Отчёт не сохранён в %1: %2</translation>
    </message>
    <message>
        <source>Report saved to %1</source>
        <translation>Отчёт сохранён в %1</translation>
    </message>
    <message>
        <source>Save the report</source>
        <translation>Сохранить отчёт</translation>
    </message>
    <message>
        <source>Reports (*.csv *.json)</source>
        <translation>Отчёты (*.csv *.json)</translation>
    </message>
    <message>
        <source>The devices are being written: the dialog closes once they are done.</source>
        <translation>Идёт запись в устройства: окно закроется, когда она закончится.</translation>
    </message>
</context>
<context>
    <name>FactoryQrDialog</name>
    <message>
        <source>Отсканируйте данный QR код для внесения данных устройства в базу данных:</source>
        <translation>Отсканируйте данный QR код для внесения данных устройства в базу данных:</translation>
    </message>
</context>
<context>
    <name>FieldCodec</name>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdWindow</name>
    <message>
        <source>Firmware update</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FleetDeviceTexts</name>
    <message>
        <source>Verified</source>
        <translation>Проверено</translation>
    </message>
    <message>
        <source>Verified: it held the profile already</source>
        <translation>Проверено: профиль уже был записан</translation>
    </message>
    <message>
        <source>Failed: read back otherwise (%1)</source>
        <translation>Ошибка: прочитано иначе (%1)</translation>
    </message>
    <message>
        <source>Failed: settings %1 could not be read; nothing was written</source>
        <translation>Ошибка: не удалось прочитать параметры %1; ничего не записано</translation>
    </message>
    <message>
        <source>Failed: no backup could be made (%1); nothing was written</source>
        <translation>Ошибка: не удалось сохранить резервную копию (%1); ничего не записано</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>Failed: this model has no settings to write</source>
        <translation>Ошибка: у этой модели нет настроек для записи</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>Identifying</source>
        <translation>Опознание</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Чтение</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Reading back</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Updating firmware</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Restarting</source>
        <translation>Перезапуск</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово к записи</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Прочитано</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Обновлено</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Нет ответа</translation>
    </message>
    <message>
        <source>Skipped: the profile is for %1</source>
        <translation>Пропущено: профиль для %1</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Failed: the profile breaks a rule (%1); nothing was written</source>
        <translation>Ошибка: профиль нарушает правило (%1); ничего не записано</translation>
    </message>
</context>
<context>
    <name>FleetTable</name>
    <message>
        <source>waiting</source>
        <translation>ожидание</translation>
    </message>
    <message>
        <source>identify</source>
        <translation>опознание</translation>
    </message>
    <message>
        <source>read</source>
        <translation>чтение</translation>
    </message>
    <message>
        <source>write</source>
        <translation>запись</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>проверка</translation>
    </message>
    <message>
        <source>firmware</source>
        <translation>прошивка</translation>
    </message>
    <message>
        <source>restart</source>
        <translation>перезапуск</translation>
    </message>
    <message>
        <source>done</source>
        <translation>готово</translation>
    </message>
    <message>
        <source>pending</source>
        <translation>в работе</translation>
    </message>
    <message>
        <source>identified</source>
        <translation>опознано</translation>
    </message>
    <message>
        <source>updated</source>
        <translation>обновлено</translation>
    </message>
    <message>
        <source>verified</source>
        <translation>проверено</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>пропущено</translation>
    </message>
    <message>
        <source>PORT</source>
        <translation>ПОРТ</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>МОДЕЛЬ</translation>
    </message>
    <message>
        <source>DEVEUI</source>
        <translation>DEVEUI</translation>
    </message>
    <message>
        <source>STEP</source>
        <translation>ШАГ</translation>
    </message>
    <message>
        <source>PROGRESS</source>
        <translation>ХОД</translation>
    </message>
    <message>
        <source>OUTCOME</source>
        <translation>ИТОГ</translation>
    </message>
    <message>
        <source>no settings to back up</source>
        <translation>настроек для резервной копии нет</translation>
    </message>
    <message>
        <source>settings backed up to %1</source>
        <translation>резервная копия настроек: %1</translation>
    </message>
</context>
<context>
    <name>GX4Page</name>
    <message>
        <source>GX-4</source>
        <translation>GX-4</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Gas meter readings</source>
        <translation>Показания счётчика газа</translation>
    </message>
    <message>
        <source>Current readings:</source>
        <translation>Текущие показания:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>St&amp;art readings:</source>
        <translation>&amp;Начальные показания:</translation>
    </message>
    <message>
        <source>D&amp;ecimal places:</source>
        <translation>&amp;Знаков после запятой:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Inpu&amp;t 1 guard trigger:</source>
        <translation>&amp;Срабатывание охраны по входу 1:</translation>
    </message>
    <message>
        <source>Input 2 &amp;guard trigger:</source>
        <translation>Ср&amp;абатывание охраны по входу 2:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
</context>
<context>
    <name>GZE1Page</name>
    <message>
        <source>Betar Quelt GZE</source>
        <translation>Бетар Квелт GZE</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature, C:</source>
        <translation>Температура, °C:</translation>
    </message>
    <message>
        <source>Battery level, %:</source>
        <translation>Заряд батареи, %:</translation>
    </message>
    <message>
        <source>Meter diameter, mm:</source>
        <translation>Диаметр счётчика, мм:</translation>
    </message>
    <message>
        <source>Water count, cub. m:</source>
        <translation>Показания, куб. м:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Storage mode</source>
        <translation>Режим хранения</translation>
    </message>
    <message>
        <source>Enable calibration mode</source>
        <translation>Включить режим поверки</translation>
    </message>
    <message>
        <source>Reset measured data</source>
        <translation>Сбросить измерения</translation>
    </message>
    <message>
        <source>Password (hex)</source>
        <translation>Пароль (hex)</translation>
    </message>
    <message>
        <source>Send password</source>
        <translation>Отправить пароль</translation>
    </message>
</context>
<context>
    <name>HB6ModbusDeviceWidget</name>
    <message>
        <source>Function:</source>
        <translation>Функция:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Адрес:</translation>
    </message>
    <message>
        <source>Readed data:</source>
        <translation>Прочитанные данные:</translation>
    </message>
</context>
<context>
    <name>HT10Page</name>
    <message>
        <source>Kivo HT10</source>
        <translation>Киво HT10</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation>Влажность:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Vertical tilt angle:</source>
        <translation>Угол наклона:</translation>
    </message>
    <message>
        <source>Opening sensor 1:</source>
        <translation>Датчик открытия 1:</translation>
    </message>
    <message>
        <source>Opening sensor 2:</source>
        <translation>Датчик открытия 2:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>&amp;Collection period out of limits:</source>
        <translation>П&amp;ериод сбора вне порогов:</translation>
    </message>
    <message>
        <source>Opening sensors settings</source>
        <translation>Настройки датчиков открытия</translation>
    </message>
    <message>
        <source>&amp;Opening sensor 1 mode:</source>
        <translation>&amp;Режим датчика открытия 1:</translation>
    </message>
    <message>
        <source>O&amp;pening sensor 2 mode:</source>
        <translation>Ре&amp;жим датчика открытия 2:</translation>
    </message>
    <message>
        <source>Move alarm settings</source>
        <translation>Настройки тревоги движения</translation>
    </message>
    <message>
        <source>S&amp;ensitivity:</source>
        <translation>&amp;Чувствительность:</translation>
    </message>
    <message>
        <source>&amp;Alarm threshold:</source>
        <translation>Поро&amp;г тревоги:</translation>
    </message>
    <message>
        <source>Temperature and humidity thresholds settings</source>
        <translation>Пороги температуры и влажности</translation>
    </message>
    <message>
        <source>&amp;Low temperature limit:</source>
        <translation>&amp;Нижний порог температуры:</translation>
    </message>
    <message>
        <source>&amp;High temperature limit:</source>
        <translation>&amp;Верхний порог температуры:</translation>
    </message>
    <message>
        <source>Lo&amp;w humidity limit:</source>
        <translation>Н&amp;ижний порог влажности:</translation>
    </message>
    <message>
        <source>H&amp;igh humidity limit:</source>
        <translation>Вер&amp;хний порог влажности:</translation>
    </message>
    <message>
        <source>Send at once when a limit is crossed</source>
        <translation>Передавать сразу при выходе за порог</translation>
    </message>
</context>
<context>
    <name>HubPage</name>
    <message>
        <source>HB-5</source>
        <translation>HB-5</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Inpu&amp;t 1 guard trigger:</source>
        <translation>&amp;Срабатывание охраны по входу 1:</translation>
    </message>
    <message>
        <source>Input 2 &amp;guard trigger:</source>
        <translation>Ср&amp;абатывание охраны по входу 2:</translation>
    </message>
    <message>
        <source>Interface settings</source>
        <translation>Настройки интерфейса</translation>
    </message>
    <message>
        <source>&amp;Input 1 mode:</source>
        <translation>&amp;Режим входа 1:</translation>
    </message>
    <message>
        <source>I&amp;nput 2 mode:</source>
        <translation>Р&amp;ежим входа 2:</translation>
    </message>
    <message>
        <source>S&amp;ensor interface:</source>
        <translation>&amp;Интерфейс датчика:</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Импульсов на входе 1:</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Импульсов на входе 2:</translation>
    </message>
    <message>
        <source>LTE modem state:</source>
        <translation>Состояние LTE-модема:</translation>
    </message>
    <message>
        <source>LTE modem signal quality:</source>
        <translation>Качество сигнала LTE-модема:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>ADC1, V:</source>
        <translation>АЦП1, В:</translation>
    </message>
    <message>
        <source>ADC2, V:</source>
        <translation>АЦП2, В:</translation>
    </message>
    <message>
        <source>Force compose packet</source>
        <translation>Сформировать пакет</translation>
    </message>
    <message>
        <source>1-Wire</source>
        <translation>1-Wire</translation>
    </message>
    <message>
        <source>1-Wire temperature 1:</source>
        <translation>Температура 1-Wire 1:</translation>
    </message>
    <message>
        <source>1-Wire temperature 6:</source>
        <translation>Температура 1-Wire 6:</translation>
    </message>
    <message>
        <source>1-Wire temperature 2:</source>
        <translation>Температура 1-Wire 2:</translation>
    </message>
    <message>
        <source>1-Wire temperature 7:</source>
        <translation>Температура 1-Wire 7:</translation>
    </message>
    <message>
        <source>1-Wire temperature 3:</source>
        <translation>Температура 1-Wire 3:</translation>
    </message>
    <message>
        <source>1-Wire temperature 8:</source>
        <translation>Температура 1-Wire 8:</translation>
    </message>
    <message>
        <source>1-Wire temperature 4:</source>
        <translation>Температура 1-Wire 4:</translation>
    </message>
    <message>
        <source>1-Wire temperature 9:</source>
        <translation>Температура 1-Wire 9:</translation>
    </message>
    <message>
        <source>1-Wire temperature 5:</source>
        <translation>Температура 1-Wire 5:</translation>
    </message>
    <message>
        <source>1-Wire temperature 10:</source>
        <translation>Температура 1-Wire 10:</translation>
    </message>
    <message>
        <source>Auto add mode:</source>
        <translation>Автодобавление:</translation>
    </message>
    <message>
        <source>Switch auto add mode</source>
        <translation>Переключить автодобавление</translation>
    </message>
    <message>
        <source>Delete all sensors</source>
        <translation>Удалить все датчики</translation>
    </message>
    <message>
        <source>MQTT over LTE settings</source>
        <translation>Настройки MQTT через LTE</translation>
    </message>
    <message>
        <source>Force MQTT connection</source>
        <translation>Подключиться к MQTT</translation>
    </message>
    <message>
        <source>&amp;Broker IP address:</source>
        <translation>&amp;IP-адрес брокера:</translation>
    </message>
    <message>
        <source>B&amp;roker port:</source>
        <translation>Порт бро&amp;кера:</translation>
    </message>
    <message>
        <source>Topi&amp;c name:</source>
        <translation>И&amp;мя топика:</translation>
    </message>
    <message>
        <source>&amp;Client name:</source>
        <translation>Им&amp;я клиента:</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Настройки подключения</translation>
    </message>
    <message>
        <source>Wireless tec&amp;hnology:</source>
        <translation>Беспрово&amp;дная технология:</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>Use GNSS</source>
        <translation>Использовать GNSS</translation>
    </message>
    <message>
        <source>Cell&amp;ular network mode:</source>
        <translation>Ре&amp;жим сотовой сети:</translation>
    </message>
    <message>
        <source>&amp;IP protocol:</source>
        <translation>I&amp;P-протокол:</translation>
    </message>
    <message>
        <source>&amp;APN:</source>
        <translation>&amp;APN:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Имя по&amp;льзователя:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Пароль:</translation>
    </message>
    <message>
        <source>LTE bands:</source>
        <translation>Диапазоны LTE:</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>S&amp;lave ID:</source>
        <translation>Адрес &amp;ведомого (Slave ID):</translation>
    </message>
    <message>
        <source>&amp;Speed:</source>
        <translation>Скорост&amp;ь:</translation>
    </message>
    <message>
        <source>D&amp;ata bits:</source>
        <translation>&amp;Биты данных:</translation>
    </message>
    <message>
        <source>St&amp;op bits:</source>
        <translation>С&amp;топ-биты:</translation>
    </message>
    <message>
        <source>&amp;Parity:</source>
        <translation>Ч&amp;ётность:</translation>
    </message>
    <message>
        <source>Ans&amp;wer timeout:</source>
        <translation>Та&amp;йм-аут ответа:</translation>
    </message>
    <message>
        <source>Connected sensor t&amp;ype:</source>
        <translation>Тип подкл&amp;ючённого датчика:</translation>
    </message>
</context>
<context>
    <name>IR10Page</name>
    <message>
        <source>Kivo IR10</source>
        <translation>Киво IR10</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Guard armed</source>
        <translation>Охрана включена</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>&amp;Alarm threshold:</source>
        <translation>Поро&amp;г тревоги:</translation>
    </message>
</context>
<context>
    <name>KeySourceBox</name>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>&amp;Keys file</source>
        <translation>&amp;Файл ключей</translation>
    </message>
    <message>
        <source>Key &amp;ledger</source>
        <translation>&amp;Реестр ключей</translation>
    </message>
    <message>
        <source>postgresql://user@host/database or sqlite:PATH</source>
        <translation>postgresql://пользователь@сервер/база или sqlite:ПУТЬ</translation>
    </message>
    <message>
        <source>The password comes from PGPASSWORD or ~/.pgpass, never from here</source>
        <translation>Пароль берётся из PGPASSWORD или ~/.pgpass, но не отсюда</translation>
    </message>
    <message>
        <source>&amp;Warn when fewer keys are left than</source>
        <translation>&amp;Предупреждать, когда ключей осталось меньше</translation>
    </message>
    <message>
        <source>The key ledger is named postgresql://[user@]host[:port]/database or sqlite:PATH, without a password</source>
        <translation>Реестр ключей задаётся как postgresql://[пользователь@]сервер[:порт]/база или sqlite:ПУТЬ, без пароля</translation>
    </message>
    <message>
        <source>/path/to/ledger.kek</source>
        <translation>/путь/к/ledger.kek</translation>
    </message>
    <message>
        <source>The file of the key-encryption key that opens the ledger&apos;s keys: 64 hexadecimal digits, readable by its owner only</source>
        <translation>Файл ключа шифрования ключей, которым открываются ключи реестра: 64 шестнадцатеричные цифры, читать его может только владелец</translation>
    </message>
    <message>
        <source>Key-&amp;encryption key file</source>
        <translation>Файл ключа &amp;шифрования ключей</translation>
    </message>
    <message>
        <source>The key ledger needs the file of its key-encryption key</source>
        <translation>Для реестра ключей нужен файл его ключа шифрования ключей</translation>
    </message>
</context>
<context>
    <name>KeysLeftLabel</name>
    <message>
        <source>The key ledger cannot be reached: %1</source>
        <translation>Реестр ключей недоступен: %1</translation>
    </message>
    <message>
        <source>Keys left in the ledger: %1</source>
        <translation>Осталось ключей в реестре: %1</translation>
    </message>
    <message numerus="yes">
        <source>Warning: only %n key(s) left in the ledger</source>
        <translation>
            <numerusform>Внимание: в реестре остался %n ключ</numerusform>
            <numerusform>Внимание: в реестре осталось %n ключа</numerusform>
            <numerusform>Внимание: в реестре осталось %n ключей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KeysSettingsWindow</name>
    <message>
        <source>LoRaWAN keys settings</source>
        <translation>Настройки ключей LoRaWAN</translation>
    </message>
    <message>
        <source>OTAA</source>
        <translation>OTAA</translation>
    </message>
    <message>
        <source>AppEUI</source>
        <translation>AppEUI</translation>
    </message>
    <message>
        <source>AppKey</source>
        <translation>AppKey</translation>
    </message>
    <message>
        <source>ABP</source>
        <translation>ABP</translation>
    </message>
    <message>
        <source>AppSKey</source>
        <translation>AppSKey</translation>
    </message>
    <message>
        <source>NwkSKey</source>
        <translation>NwkSKey</translation>
    </message>
    <message>
        <source>DevAddr</source>
        <translation>DevAddr</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Error in AppEUI lenght</source>
        <translation>Ошибка длины AppEUI</translation>
    </message>
    <message>
        <source>Error in AppKey lenght</source>
        <translation>Ошибка длины AppKey</translation>
    </message>
    <message>
        <source>Error in AppSKey lenght</source>
        <translation>Ошибка длины AppSKey</translation>
    </message>
    <message>
        <source>Error in NwkSKey lenght</source>
        <translation>Ошибка длины NwkSKey</translation>
    </message>
    <message>
        <source>Error in DevAddr</source>
        <translation>Ошибка в DevAddr</translation>
    </message>
</context>
<context>
    <name>LX9Page</name>
    <message>
        <source>LX-9</source>
        <translation>LX-9</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Movement status:</source>
        <translation>Движение:</translation>
    </message>
    <message>
        <source>GNSS status:</source>
        <translation>Состояние GNSS:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Широта:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Долгота:</translation>
    </message>
    <message>
        <source>Visible satellites:</source>
        <translation>Видимых спутников:</translation>
    </message>
    <message>
        <source>Used satellites:</source>
        <translation>Используемых спутников:</translation>
    </message>
    <message>
        <source>Vertical tilt angle:</source>
        <translation>Угол наклона:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>&amp;Collection period while moving:</source>
        <translation>П&amp;ериод сбора при движении:</translation>
    </message>
    <message>
        <source>&amp;Transmission period while moving:</source>
        <translation>Пе&amp;риод передачи при движении:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Generate alarm on movement</source>
        <translation>Тревога при движении</translation>
    </message>
    <message>
        <source>Disable accelerometer</source>
        <translation>Отключить акселерометр</translation>
    </message>
</context>
<context>
    <name>LabelPrinter</name>
    <message>
        <source>Door and window sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик открытия
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>Acceleration sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик ускорения
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>IR moving sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>ИК датчик движения
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>Smoke sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик дыма
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>LoRaWAN network tester
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Тестер сети LoRaWAN
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>Elster gas meter sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик газосчётчика Elster
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>Betar gas meter sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик газосчётчика Бетар
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>Humidity and temperature sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Датчик влажности и температуры
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>Multifunctional sensor
DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>Многофункциональный датчик
DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>Январь</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>Февраль</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>Март</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>Апрель</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>Май</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>Июнь</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>Июль</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>Август</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>Сентябрь</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>Октябрь</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>Ноябрь</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>Декабрь</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PK20_en.png</source>
        <translation>:/labels/MainLabel_PK20_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PK24_en.png</source>
        <translation>:/labels/MainLabel_PK24_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PK28_232_en.png</source>
        <translation>:/labels/MainLabel_PK28_232_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PK28_485_en.png</source>
        <translation>:/labels/MainLabel_PK28_485_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PK40_en.png</source>
        <translation>:/labels/MainLabel_PK40_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PK44_en.png</source>
        <translation>:/labels/MainLabel_PK44_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_HB6_en.png</source>
        <translation>:/labels/MainLabel_HB6_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_DLX1_en.png</source>
        <translation>:/labels/MainLabel_DLX1_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_TK50_en.png</source>
        <translation>:/labels/MainLabel_TK50_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_MR_62_en.png</source>
        <translation>:/labels/MainLabel_MR_62_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_MR_61_en.png</source>
        <translation>:/labels/MainLabel_MR_61_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_TK_60_en.png</source>
        <translation>:/labels/MainLabel_TK_60_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_TK_70_en.png</source>
        <translation>:/labels/MainLabel_TK_70_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_TH_31_en.png</source>
        <translation>:/labels/MainLabel_TH_31_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_TH_32_en.png</source>
        <translation>:/labels/MainLabel_TH_32_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_TK_ZENT_en.png</source>
        <translation>:/labels/MainLabel_TK_ZENT_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_LX9_en.png</source>
        <translation>:/labels/MainLabel_LX9_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_DW10_en.png</source>
        <translation>:/labels/MainLabel_DW10_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_AC10_en.png</source>
        <translation>:/labels/MainLabel_AC10_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_IR10_en.png</source>
        <translation>:/labels/MainLabel_IR10_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_SM10_en.png</source>
        <translation>:/labels/MainLabel_SM10_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_TK80_en.png</source>
        <translation>:/labels/MainLabel_TK80_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_TK84_en.png</source>
        <translation>:/labels/MainLabel_TK84_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_DW10_ru_orba.png</source>
        <translation>:/labels/MainLabel_DW10_ru_orba.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_GX3_en.png</source>
        <translation>:/labels/MainLabel_GX3_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_GX4_en.png</source>
        <translation>:/labels/MainLabel_GX4_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_HT10_en.png</source>
        <translation>:/labels/MainLabel_HT10_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_multisensor_en.png</source>
        <translation>:/labels/MainLabel_multisensor_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PK20_RX_ru.png</source>
        <translation>:/labels/MainLabel_PK20_RX_ru.png</translation>
    </message>
    <message>
        <source>:/labels/MainLabel_PK20_Orba_ru.png</source>
        <translation>:/labels/MainLabel_PK20_Orba_ru.png</translation>
    </message>
    <message>
        <source>The label&apos;s QR code could not be encoded; nothing was printed.</source>
        <translation>QR-код этикетки не удалось построить; ничего не напечатано.</translation>
    </message>
    <message>
        <source>DEV EUI: %1
Produced: %2 %3
Developed and assembled in Russia</source>
        <translation>DEV EUI: %1
Выпущено: %2 %3
Разработано и сделано в России</translation>
    </message>
    <message>
        <source>DEV EUI: %1
Produced: %2 %3
Made in Russia</source>
        <translation>DEV EUI: %1
Выпущено: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>DEV EUI:
%1
Prod: %2 %3
Made in Russia</source>
        <translation>DEV EUI:
%1
Вып.: %2 %3
Сделано в России</translation>
    </message>
    <message>
        <source>No label printer is chosen.</source>
        <translation>Принтер этикеток не выбран.</translation>
    </message>
    <message>
        <source>The label printer &quot;%1&quot; does not exist.</source>
        <translation>Принтер этикеток «%1» не существует.</translation>
    </message>
    <message>
        <source>The label for printer &quot;%1&quot; could not be prepared.</source>
        <translation>Этикетку для принтера «%1» не удалось подготовить.</translation>
    </message>
    <message>
        <source>The label printer &quot;%1&quot; cannot be reached: the print service&apos;s &quot;lp&quot; command is missing.</source>
        <translation>Принтер этикеток «%1» недоступен: нет команды «lp» службы печати.</translation>
    </message>
    <message>
        <source>The label printer &quot;%1&quot; refused the label: %2</source>
        <translation>Принтер этикеток «%1» не принял этикетку: %2</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>The label could not be written to &quot;%1&quot;.</source>
        <translation>Этикетку не удалось записать в «%1».</translation>
    </message>
    <message>
        <source>its QR code cannot be read</source>
        <translation>её QR-код не читается</translation>
    </message>
    <message>
        <source>it carries a QR code it was not made with</source>
        <translation>на ней QR-код, с которым она не составлялась</translation>
    </message>
    <message>
        <source>its QR code does not hold the text the label was made from</source>
        <translation>её QR-код не содержит текст, из которого составлена этикетка</translation>
    </message>
    <message>
        <source>its bar code cannot be read</source>
        <translation>её штрихкод не читается</translation>
    </message>
    <message>
        <source>it carries a bar code it was not made with</source>
        <translation>на ней штрихкод, с которым она не составлялась</translation>
    </message>
    <message>
        <source>its bar code reads %1 instead of %2</source>
        <translation>её штрихкод читается как %1 вместо %2</translation>
    </message>
    <message>
        <source>Label unreadable: the front label of DevEUI %1 was not printed, as %2.</source>
        <translation>Этикетка нечитаема: лицевая этикетка DevEUI %1 не напечатана, так как %2.</translation>
    </message>
    <message>
        <source>Label unreadable: the device information label was not printed, as %1.</source>
        <translation>Этикетка нечитаема: этикетка сведений об устройстве не напечатана, так как %1.</translation>
    </message>
    <message>
        <source>Label unreadable: the keys label was not printed, as %1.</source>
        <translation>Этикетка нечитаема: этикетка ключей не напечатана, так как %1.</translation>
    </message>
</context>
<context>
    <name>LabelQrBox</name>
    <message>
        <source>Label QR codes</source>
        <translation>QR-коды этикеток</translation>
    </message>
    <message>
        <source>Leave the &amp;AppKey off</source>
        <translation>Без &amp;AppKey</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Сведения об устройстве</translation>
    </message>
    <message>
        <source>LoRaWAN TR005 (no keys)</source>
        <translation>LoRaWAN TR005 (без ключей)</translation>
    </message>
    <message>
        <source>8 hexadecimal digits: the vendor id and the vendor&apos;s profile id</source>
        <translation>8 шестнадцатеричных цифр: код производителя и код его профиля</translation>
    </message>
    <message>
        <source>The device information label keeps its text without the AppKey line</source>
        <translation>Этикетка сведений об устройстве сохраняет свой текст без строки AppKey</translation>
    </message>
    <message>
        <source>QR &amp;code carries</source>
        <translation>&amp;Содержимое QR-кода</translation>
    </message>
    <message>
        <source>&amp;Profile id</source>
        <translation>&amp;Код профиля</translation>
    </message>
    <message>
        <source>The TR005 profile id is 8 hexadecimal digits</source>
        <translation>Код профиля TR005 — 8 шестнадцатеричных цифр</translation>
    </message>
</context>
<context>
    <name>LabelScanBox</name>
    <message>
        <source>Label check</source>
        <translation>Проверка этикеток</translation>
    </message>
    <message>
        <source>&amp;Scan labels back: a device passes once its front label is scanned</source>
        <translation>&amp;Сканировать этикетки: устройство проходит, когда его лицевая этикетка отсканирована</translation>
    </message>
    <message>
        <source>Keyboard scanner (types into the production page)</source>
        <translation>Сканер-клавиатура (вводит на странице производства)</translation>
    </message>
    <message>
        <source>S&amp;canner:</source>
        <translation>С&amp;канер:</translation>
    </message>
</context>
<context>
    <name>LabelScanPanel</name>
    <message>
        <source>&amp;Reprint labels</source>
        <translation>&amp;Перепечатать этикетки</translation>
    </message>
    <message>
        <source>A keyboard scanner types here</source>
        <translation>Сюда вводит сканер-клавиатура</translation>
    </message>
    <message>
        <source>Scan the label of DevEUI %1</source>
        <translation>Отсканируйте этикетку DevEUI %1</translation>
    </message>
    <message>
        <source>This label belongs to %1	This device is %2
The label is void: take it off, reprint and scan again.</source>
        <translation>Эта этикетка принадлежит %1	Это устройство %2
Этикетка недействительна: снимите её, перепечатайте и отсканируйте снова.</translation>
    </message>
    <message>
        <source>Label matched: DevEUI %1</source>
        <translation>Этикетка совпала: DevEUI %1</translation>
    </message>
    <message>
        <source>Labels not verified: no scan of the label of DevEUI %1 matched</source>
        <translation>Этикетки не проверены: ни одно сканирование не совпало с этикеткой DevEUI %1</translation>
    </message>
</context>
<context>
    <name>LoRaWanPage</name>
    <message>
        <source>LoRaWAN settings</source>
        <translation>Настройки LoRaWAN</translation>
    </message>
    <message>
        <source>&amp;Frequency plan:</source>
        <translation>&amp;Частотный план:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>&amp;Activation type:</source>
        <translation>&amp;Тип активации:</translation>
    </message>
    <message>
        <source>&amp;Uplink messages:</source>
        <translation>&amp;Восходящие сообщения:</translation>
    </message>
    <message>
        <source>A&amp;daptive data rate (ADR):</source>
        <translation>&amp;Адаптивная скорость (ADR):</translation>
    </message>
    <message>
        <source>&amp;RX1 window offset:</source>
        <translation>&amp;Смещение окна RX1:</translation>
    </message>
    <message>
        <source>&amp;Join accept delay 1:</source>
        <translation>&amp;Задержка Join Accept 1:</translation>
    </message>
    <message>
        <source>&amp;Number of transmissions:</source>
        <translation>Ч&amp;исло передач:</translation>
    </message>
    <message>
        <source>&amp;TX power:</source>
        <translation>&amp;Мощность передачи:</translation>
    </message>
    <message>
        <source>T&amp;X datarate:</source>
        <translation>С&amp;корость передачи (DR):</translation>
    </message>
</context>
<context>
    <name>MR61Page</name>
    <message>
        <source>MR-61</source>
        <translation>МР-61</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Current LoRaWAN class:</source>
        <translation>Текущий класс LoRaWAN:</translation>
    </message>
    <message>
        <source>M-BUS settings</source>
        <translation>Настройки M-BUS</translation>
    </message>
    <message>
        <source>Int&amp;erface speed:</source>
        <translation>С&amp;корость интерфейса:</translation>
    </message>
    <message>
        <source>Ans&amp;wer timeout:</source>
        <translation>Та&amp;йм-аут ответа:</translation>
    </message>
    <message>
        <source>&amp;Heat meter type:</source>
        <translation>&amp;Тип теплосчётчика:</translation>
    </message>
    <message>
        <source>&amp;Meter address 1:</source>
        <translation>А&amp;дрес счётчика 1:</translation>
    </message>
    <message>
        <source>&amp;Meter address 2:</source>
        <translation>&amp;Адрес счётчика 2:</translation>
    </message>
    <message>
        <source>&amp;Meter address 3:</source>
        <translation>&amp;Адрес счётчика 3:</translation>
    </message>
    <message>
        <source>&amp;Meter address 4:</source>
        <translation>&amp;Адрес счётчика 4:</translation>
    </message>
    <message>
        <source>&amp;Meter address 5:</source>
        <translation>&amp;Адрес счётчика 5:</translation>
    </message>
    <message>
        <source>&amp;Meter address 6:</source>
        <translation>&amp;Адрес счётчика 6:</translation>
    </message>
    <message>
        <source>Me&amp;ter address 7:</source>
        <translation>Ад&amp;рес счётчика 7:</translation>
    </message>
    <message>
        <source>Mete&amp;r address 8:</source>
        <translation>Адр&amp;ес счётчика 8:</translation>
    </message>
    <message>
        <source>Meter &amp;address 9:</source>
        <translation>Адре&amp;с счётчика 9:</translation>
    </message>
    <message>
        <source>&amp;Meter address 10:</source>
        <translation>Адрес сч&amp;ётчика 10:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Poll connected meters</source>
        <translation>Опросить подключённые счётчики</translation>
    </message>
</context>
<context>
    <name>MR62Page</name>
    <message>
        <source>MR-62</source>
        <translation>МР-62</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>M-BUS settings</source>
        <translation>Настройки M-BUS</translation>
    </message>
    <message>
        <source>Int&amp;erface speed:</source>
        <translation>С&amp;корость интерфейса:</translation>
    </message>
    <message>
        <source>Ans&amp;wer timeout:</source>
        <translation>Та&amp;йм-аут ответа:</translation>
    </message>
    <message>
        <source>&amp;Heat meter type:</source>
        <translation>&amp;Тип теплосчётчика:</translation>
    </message>
    <message>
        <source>&amp;Meter address 1:</source>
        <translation>А&amp;дрес счётчика 1:</translation>
    </message>
    <message>
        <source>&amp;Meter address 2:</source>
        <translation>&amp;Адрес счётчика 2:</translation>
    </message>
    <message>
        <source>&amp;Meter address 3:</source>
        <translation>&amp;Адрес счётчика 3:</translation>
    </message>
    <message>
        <source>&amp;Meter address 4:</source>
        <translation>&amp;Адрес счётчика 4:</translation>
    </message>
    <message>
        <source>&amp;Meter address 5:</source>
        <translation>&amp;Адрес счётчика 5:</translation>
    </message>
    <message>
        <source>&amp;Meter address 6:</source>
        <translation>&amp;Адрес счётчика 6:</translation>
    </message>
    <message>
        <source>Me&amp;ter address 7:</source>
        <translation>Ад&amp;рес счётчика 7:</translation>
    </message>
    <message>
        <source>Mete&amp;r address 8:</source>
        <translation>Адр&amp;ес счётчика 8:</translation>
    </message>
    <message>
        <source>Meter &amp;address 9:</source>
        <translation>Адре&amp;с счётчика 9:</translation>
    </message>
    <message>
        <source>&amp;Meter address 10:</source>
        <translation>Адрес сч&amp;ётчика 10:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Poll connected meters</source>
        <translation>Опросить подключённые счётчики</translation>
    </message>
</context>
<context>
    <name>MU10Page</name>
    <message>
        <source>Kivo MU10</source>
        <translation>Киво MU10</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation>Влажность:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Vertical tilt angle:</source>
        <translation>Угол наклона:</translation>
    </message>
    <message>
        <source>Light sensor:</source>
        <translation>Освещённость:</translation>
    </message>
    <message>
        <source>Noise level:</source>
        <translation>Уровень шума:</translation>
    </message>
    <message>
        <source>CO2 level:</source>
        <translation>Уровень CO2:</translation>
    </message>
    <message>
        <source>Power state:</source>
        <translation>Питание:</translation>
    </message>
    <message>
        <source>Device self test:</source>
        <translation>Самотестирование устройства:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>S&amp;ensors collection period:</source>
        <translation>П&amp;ериод опроса датчиков:</translation>
    </message>
    <message>
        <source>Thresholds settings</source>
        <translation>Настройки порогов</translation>
    </message>
    <message>
        <source>&amp;Low temperature limit:</source>
        <translation>&amp;Нижний порог температуры:</translation>
    </message>
    <message>
        <source>&amp;High temperature limit:</source>
        <translation>&amp;Верхний порог температуры:</translation>
    </message>
    <message>
        <source>Lo&amp;w humidity limit:</source>
        <translation>Н&amp;ижний порог влажности:</translation>
    </message>
    <message>
        <source>H&amp;igh humidity limit:</source>
        <translation>Вер&amp;хний порог влажности:</translation>
    </message>
    <message>
        <source>L&amp;ow noise limit:</source>
        <translation>Ни&amp;жний порог шума:</translation>
    </message>
    <message>
        <source>Hi&amp;gh noise limit:</source>
        <translation>Ве&amp;рхний порог шума:</translation>
    </message>
    <message>
        <source>Low ligh&amp;t limit:</source>
        <translation>Нижни&amp;й порог освещённости:</translation>
    </message>
    <message>
        <source>&amp;High light limit:</source>
        <translation>Верхний поро&amp;г освещённости:</translation>
    </message>
    <message>
        <source>Low &amp;CO2 limit:</source>
        <translation>Нижний порог &amp;CO2:</translation>
    </message>
    <message>
        <source>&amp;High CO2 limit:</source>
        <translation>Верхний порог C&amp;O2:</translation>
    </message>
    <message>
        <source>Send at once when a limit is crossed</source>
        <translation>Передавать сразу при выходе за порог</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quelt PK-40</source>
        <translation>Квелт ПК-40</translation>
    </message>
    <message>
        <source>Quelt PK-44</source>
        <translation>Квелт ПК-44</translation>
    </message>
    <message>
        <source>Quelt HB-5</source>
        <translation>Квелт HB-5</translation>
    </message>
    <message>
        <source>Quelt HB-6</source>
        <translation>Квелт HB-6</translation>
    </message>
    <message>
        <source>Joined</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Unjoined</source>
        <translation>Не подключено</translation>
    </message>
    <message>
        <source>Sensor breakage</source>
        <translation>Обрыв датчика</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Закрыт</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Открыт</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Сон</translation>
    </message>
    <message>
        <source>No coverage</source>
        <translation>Нет покрытия</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Поиск сети</translation>
    </message>
    <message>
        <source>Registered LTE Cat M1</source>
        <translation>Зарегистрирован LTE Cat M1</translation>
    </message>
    <message>
        <source>Registered LTE Cat NB1</source>
        <translation>Зарегистрирован LTE Cat NB1</translation>
    </message>
    <message>
        <source>Registered GSM 2G</source>
        <translation>Зарегистрирован GSM 2G</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>Autonomous</source>
        <translation>Автономный</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Охрана</translation>
    </message>
    <message>
        <source>Battery power</source>
        <translation>Питание от батареи</translation>
    </message>
    <message>
        <source>External power</source>
        <translation>Внешнее питание</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоит</translation>
    </message>
    <message>
        <source>Movement</source>
        <translation>Движется</translation>
    </message>
    <message>
        <source>CLASS C</source>
        <translation>КЛАСС C</translation>
    </message>
    <message>
        <source>CLASS A</source>
        <translation>КЛАСС A</translation>
    </message>
    <message>
        <source>15mm</source>
        <translation>15 мм</translation>
    </message>
    <message>
        <source>20mm</source>
        <translation>20 мм</translation>
    </message>
    <message>
        <source>Quelt LoRaWAN configurator</source>
        <translation>Квелт LoRaWAN конфигуратор</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Режим:</translation>
    </message>
    <message>
        <source>Device model</source>
        <translation>Модель устройства</translation>
    </message>
    <message>
        <source> Connect</source>
        <translation> Подключить</translation>
    </message>
    <message>
        <source>Start Tests</source>
        <translation>Начать тесты</translation>
    </message>
    <message>
        <source> Disconnect</source>
        <translation> Отключить</translation>
    </message>
    <message>
        <source>TestSettings</source>
        <translation>Настройки тестов</translation>
    </message>
    <message>
        <source> Get settings</source>
        <translation> Прочитать настройки</translation>
    </message>
    <message>
        <source> Apply settings</source>
        <translation> Применить настройки</translation>
    </message>
    <message>
        <source> Device info</source>
        <translation> Об устройстве</translation>
    </message>
    <message>
        <source> LoRaWAN settings</source>
        <translation> Настройки LoRaWAN</translation>
    </message>
    <message>
        <source> Quelt PK-20</source>
        <translation> Квелт ПК-20</translation>
    </message>
    <message>
        <source> Quelt PK-24</source>
        <translation> Квелт ПК-24</translation>
    </message>
    <message>
        <source> Quelt PK-28</source>
        <translation> Квелт ПК-28</translation>
    </message>
    <message>
        <source> Quelt MR-61</source>
        <translation> Квелт МР-61</translation>
    </message>
    <message>
        <source> Quelt TK-50</source>
        <translation> Квелт ТК-50</translation>
    </message>
    <message>
        <source> Kivo-DW10</source>
        <translation> Киво-DW10</translation>
    </message>
    <message>
        <source>Quelt TK-60</source>
        <translation>Квелт ТК-60</translation>
    </message>
    <message>
        <source> Kivo-AC10</source>
        <translation> Киво-AC10</translation>
    </message>
    <message>
        <source>Kivo-IR10</source>
        <translation>Киво-IR10</translation>
    </message>
    <message>
        <source>MR-62</source>
        <translation>МР-62</translation>
    </message>
    <message>
        <source>Betar Quelt GZE</source>
        <translation>Бетар Квелт GZE</translation>
    </message>
    <message>
        <source>Quelt GX-4</source>
        <translation>Квелт GX-4</translation>
    </message>
    <message>
        <source>Kivo-SM10</source>
        <translation>Киво-SM10</translation>
    </message>
    <message>
        <source>LX-9</source>
        <translation>LX-9</translation>
    </message>
    <message>
        <source>TK-70</source>
        <translation>ТК-70</translation>
    </message>
    <message>
        <source>Kivo HT10</source>
        <translation>Киво HT10</translation>
    </message>
    <message>
        <source>DLX-1</source>
        <translation>DLX-1</translation>
    </message>
    <message>
        <source>Kivo MU10</source>
        <translation>Киво MU10</translation>
    </message>
    <message>
        <source> Production tests</source>
        <translation> Производственные тесты</translation>
    </message>
    <message>
        <source> Language: </source>
        <translation> Язык: </translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простой</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Эксперт</translation>
    </message>
    <message>
        <source>:/icons/Quelt_logo_en_150.png</source>
        <translation>:/icons/Quelt_logo_ru_150.png</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Quelt PK-20</source>
        <translation>Квелт ПК-20</translation>
    </message>
    <message>
        <source>Quelt PK-24</source>
        <translation>Квелт ПК-24</translation>
    </message>
    <message>
        <source>Quelt PK-28 232</source>
        <translation>Квелт ПК-28 232</translation>
    </message>
    <message>
        <source>Quelt PK-28 485</source>
        <translation>Квелт ПК-28 485</translation>
    </message>
    <message>
        <source>Quelt MR-61</source>
        <translation>Квелт МР-61</translation>
    </message>
    <message>
        <source>Quelt MR-62</source>
        <translation>Квелт МР-62</translation>
    </message>
    <message>
        <source>Quelt TK-50</source>
        <translation>Квелт ТК-50</translation>
    </message>
    <message>
        <source>Quelt Kivo-DW10</source>
        <translation>Квелт Киво-DW10</translation>
    </message>
    <message>
        <source>Quelt Kivo-AC10</source>
        <translation>Квелт Киво-AC10</translation>
    </message>
    <message>
        <source>Quelt Kivo-IR10</source>
        <translation>Квелт Киво-IR10</translation>
    </message>
    <message>
        <source>Quelt Kivo-SM10</source>
        <translation>Квелт Киво-SM10</translation>
    </message>
    <message>
        <source>Quelt Kivo-HT10</source>
        <translation>Квелт Киво-HT10</translation>
    </message>
    <message>
        <source>Quelt GZHE/GZGE</source>
        <translation>Квелт GZHE/GZGE</translation>
    </message>
    <message>
        <source>Quelt GX-3</source>
        <translation>Квелт GX-3</translation>
    </message>
    <message>
        <source>Quelt LX-9</source>
        <translation>Квелт LX-9</translation>
    </message>
    <message>
        <source>Quelt TK-70</source>
        <translation>Квелт ТК-70</translation>
    </message>
    <message>
        <source>Quelt Kivo-MU10</source>
        <translation>Квелт Киво-MU10</translation>
    </message>
    <message>
        <source>Quelt PK-20.RX</source>
        <translation>Квелт ПК-20.RX</translation>
    </message>
    <message>
        <source>Quelt PK-20.ORBA</source>
        <translation>Квелт ПК-20.ORBA</translation>
    </message>
    <message>
        <source>Quelt MR61</source>
        <translation>Квелт МР61</translation>
    </message>
    <message>
        <source>Quelt MR62</source>
        <translation>Квелт МР62</translation>
    </message>
    <message>
        <source>Quelt TK-80</source>
        <translation>Квелт ТК-80</translation>
    </message>
    <message>
        <source>Quelt TK-84</source>
        <translation>Квелт ТК-84</translation>
    </message>
    <message>
        <source>Quelt EMBX</source>
        <translation>Квелт EMBX</translation>
    </message>
    <message>
        <source>Quelt TH-31</source>
        <translation>Квелт TH-31</translation>
    </message>
    <message>
        <source>Quelt TH-32</source>
        <translation>Квелт TH-32</translation>
    </message>
    <message>
        <source>Quelt TH-35</source>
        <translation>Квелт TH-35</translation>
    </message>
    <message>
        <source>Quelt TK-50 ZENT</source>
        <translation>Квелт ТК-50 ZENT</translation>
    </message>
    <message>
        <source>СпБЗИП 272x</source>
        <translation>СпБЗИП 272x</translation>
    </message>
    <message>
        <source>Меркурий 206</source>
        <translation>Меркурий 206</translation>
    </message>
    <message>
        <source>Меркурий 200.02</source>
        <translation>Меркурий 200.02</translation>
    </message>
    <message>
        <source>ТОПАЗ 10x</source>
        <translation>ТОПАЗ 10x</translation>
    </message>
    <message>
        <source>Меркурий 208</source>
        <translation>Меркурий 208</translation>
    </message>
    <message>
        <source>Меркурий 238</source>
        <translation>Меркурий 238</translation>
    </message>
    <message>
        <source>File with registration KEYs</source>
        <translation>Файл с регистрационными ключами</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>Warning: empty file with key info!</source>
        <translation>Внимание: не выбран файл с ключами!</translation>
    </message>
    <message>
        <source>Warning: invalid path to file with key info!</source>
        <translation>Внимание: неверный путь к файлу с ключами!</translation>
    </message>
    <message>
        <source>Info: file with keys is found</source>
        <translation>Информация: файл с ключами найден</translation>
    </message>
    <message>
        <source>Too many registers!</source>
        <translation>Слишком много регистров!</translation>
    </message>
    <message>
        <source>Save settings to file…</source>
        <translation>Сохранить настройки в файл…</translation>
    </message>
    <message>
        <source>Load settings from file…</source>
        <translation>Загрузить настройки из файла…</translation>
    </message>
    <message>
        <source>model %1</source>
        <translation>модель %1</translation>
    </message>
    <message>
        <source>Settings not saved to %1: %2</source>
        <translation>Настройки не сохранены в %1: %2</translation>
    </message>
    <message>
        <source>Settings saved to %1</source>
        <translation>Настройки сохранены в %1</translation>
    </message>
    <message>
        <source>the file holds settings of %1, not of %2</source>
        <translation>в файле настройки %1, а не %2</translation>
    </message>
    <message>
        <source>the file is not JSON (%1)</source>
        <translation>файл не в формате JSON (%1)</translation>
    </message>
    <message>
        <source>the file is not a settings file</source>
        <translation>файл не является файлом настроек</translation>
    </message>
    <message>
        <source>%1 is not a setting of %2</source>
        <translation>%1 не является настройкой %2</translation>
    </message>
    <message>
        <source>the value of setting %1 is not %2 bytes long</source>
        <translation>значение настройки %1 не длиной %2 байт</translation>
    </message>
    <message>
        <source>Settings not loaded from %1: %2</source>
        <translation>Настройки не загружены из %1: %2</translation>
    </message>
    <message>
        <source>Low temperature limit must be lower than high temperature limit</source>
        <translation>Нижний порог температуры должен быть меньше верхнего</translation>
    </message>
    <message>
        <source>Low humidity limit must be lower than high humidity limit</source>
        <translation>Нижний порог влажности должен быть меньше верхнего</translation>
    </message>
    <message>
        <source>Min value must not exceed Max</source>
        <translation>Минимальное значение не должно превышать максимальное</translation>
    </message>
    <message>
        <source>Password required</source>
        <translation>Требуется пароль</translation>
    </message>
    <message>
        <source>Wrong input</source>
        <translation>Неверный ввод</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Device is not connected yet. Upload firmware to device after connection?</source>
        <translation>Устройство ещё не подключено. Загрузить прошивку в устройство после подключения?</translation>
    </message>
    <message>
        <source>Choose firmware file</source>
        <translation>Выберите файл прошивки</translation>
    </message>
    <message>
        <source>Quelt firmware (*.qbf)</source>
        <translation>Прошивка Квелт (*.qbf)</translation>
    </message>
    <message>
        <source>Can&apos;t open file</source>
        <translation>Не удалось открыть файл</translation>
    </message>
    <message>
        <source>The firmware file is empty</source>
        <translation>Файл прошивки пуст</translation>
    </message>
    <message>
        <source> Settings file</source>
        <translation> Файл настроек</translation>
    </message>
    <message>
        <source>the file is far larger than any settings file</source>
        <translation>файл намного больше любого файла настроек</translation>
    </message>
    <message>
        <source>The firmware file is larger than 16 MB</source>
        <translation>Файл прошивки больше 16 МБ</translation>
    </message>
    <message>
        <source>WARNING: the key ledger cannot be reached: %1
</source>
        <translation>ВНИМАНИЕ: реестр ключей недоступен: %1
</translation>
    </message>
    <message>
        <source>WARNING: the key ledger did not record the run: %1
</source>
        <translation>ВНИМАНИЕ: реестр ключей не записал проверку: %1
</translation>
    </message>
    <message>
        <source>No device found: choose the port of this model first.</source>
        <translation>Устройство не найдено: сначала выберите порт этой модели.</translation>
    </message>
    <message>
        <source>No device found: nothing is connected with the device&apos;s USB identifiers (0483:5740).</source>
        <translation>Устройство не найдено: не подключено ничего с USB-идентификаторами устройства (0483:5740).</translation>
    </message>
    <message>
        <source>No device is connected: connect it first to read its settings.</source>
        <translation>Устройство не подключено: подключите его, чтобы прочитать настройки.</translation>
    </message>
    <message>
        <source>%1 is not supported by this version: its settings can be neither read nor written.</source>
        <translation>%1 не поддерживается этой версией: настройки этой модели нельзя ни прочитать, ни записать.</translation>
    </message>
    <message>
        <source>Device history…</source>
        <translation>История устройства…</translation>
    </message>
    <message>
        <source>No device is connected: connect it first to see its history.</source>
        <translation>Устройство не подключено: подключите его, чтобы увидеть его историю.</translation>
    </message>
    <message>
        <source>The pages already hold the settings of %1.</source>
        <translation>Страницы уже содержат настройки из %1.</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Загрузка настроек</translation>
    </message>
    <message>
        <source>Loading %1 changes these settings of the pages:</source>
        <translation>Загрузка %1 изменит эти настройки на страницах:</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>In the pages</source>
        <translation>На страницах</translation>
    </message>
    <message>
        <source>From the file</source>
        <translation>Из файла</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>The file&apos;s keys, addresses and cellular password (%1) were ignored: each device keeps its own.</source>
        <translation>Ключи, адреса и пароль сотовой сети из файла (%1) пропущены: у каждого устройства остаются свои.</translation>
    </message>
    <message>
        <source>WARNING: %1
</source>
        <translation>ВНИМАНИЕ: %1
</translation>
    </message>
    <message>
        <source>No device is connected: connect it first to save its support bundle.</source>
        <translation>Устройство не подключено: подключите его, чтобы сохранить пакет для поддержки.</translation>
    </message>
    <message>
        <source>The device&apos;s state has not been read yet: save the support bundle again in a moment.</source>
        <translation>Состояние устройства ещё не прочитано: сохраните пакет для поддержки ещё раз чуть позже.</translation>
    </message>
    <message>
        <source>The device&apos;s settings have not been read whole: press &quot; Get settings&quot; and save the support bundle then.</source>
        <translation>Настройки устройства прочитаны не полностью: нажмите « Прочитать настройки» и затем сохраните пакет для поддержки.</translation>
    </message>
    <message>
        <source>Support bundle not saved to %1: %2</source>
        <translation>Пакет для поддержки не сохранён в %1: %2</translation>
    </message>
    <message>
        <source>Support bundle saved to %1</source>
        <translation>Пакет для поддержки сохранён в %1</translation>
    </message>
    <message>
        <source>WARNING: the label scanner %1 cannot be opened: %2
</source>
        <translation>ВНИМАНИЕ: сканер этикеток %1 не открывается: %2
</translation>
    </message>
    <message>
        <source>Save support bundle…</source>
        <translation>Сохранить пакет для поддержки…</translation>
    </message>
    <message>
        <source>The production report is made from a key ledger: choose the station&apos;s ledger in Settings first.</source>
        <translation>Отчёт о производстве строится по реестру ключей: сначала выберите реестр станции в настройках.</translation>
    </message>
    <message>
        <source>The production report could not be made: %1</source>
        <translation>Не удалось построить отчёт о производстве: %1</translation>
    </message>
    <message>
        <source>Save production report</source>
        <translation>Сохранить отчёт о производстве</translation>
    </message>
    <message>
        <source>XHTML reports (*.html *.xhtml);;All files (*)</source>
        <translation>Отчёты XHTML (*.html *.xhtml);;Все файлы (*)</translation>
    </message>
    <message>
        <source>The station setup &quot;%1&quot; was not loaded: %2</source>
        <translation>Настройки станции «%1» не загружены: %2</translation>
    </message>
</context>
<context>
    <name>ModbusPageLists</name>
    <message>
        <source>7 bit</source>
        <translation>7 бит</translation>
    </message>
    <message>
        <source>8 bit</source>
        <translation>8 бит</translation>
    </message>
    <message>
        <source>1 stop bit</source>
        <translation>1 стоп-бит</translation>
    </message>
    <message>
        <source>2 stop bit</source>
        <translation>2 стоп-бита</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>even</source>
        <translation>чётный</translation>
    </message>
    <message>
        <source>odd</source>
        <translation>нечётный</translation>
    </message>
    <message>
        <source>100ms</source>
        <translation>100 мс</translation>
    </message>
    <message>
        <source>500ms</source>
        <translation>500 мс</translation>
    </message>
    <message>
        <source>1000ms</source>
        <translation>1000 мс</translation>
    </message>
    <message>
        <source>3000ms</source>
        <translation>3000 мс</translation>
    </message>
    <message>
        <source>5000ms</source>
        <translation>5000 мс</translation>
    </message>
    <message>
        <source>10000ms</source>
        <translation>10000 мс</translation>
    </message>
    <message>
        <source>Mercury 20X</source>
        <translation>Меркурий 20X</translation>
    </message>
    <message>
        <source>Energomera СЕ102M</source>
        <translation>Энергомера СЕ102М</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>АВТО</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>СДВ &quot;НПК ВИП&quot;</source>
        <translation>СДВ &quot;НПК ВИП&quot;</translation>
    </message>
</context>
<context>
    <name>ModbusRequests</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Read Coil Status (0x01)</source>
        <translation>Чтение дискретных выходов (0x01)</translation>
    </message>
    <message>
        <source>Read Discrete Inputs (0x02)</source>
        <translation>Чтение дискретных входов (0x02)</translation>
    </message>
    <message>
        <source>Read Holding Registers (0x03)</source>
        <translation>Чтение регистров хранения (0x03)</translation>
    </message>
    <message>
        <source>Read Input Registers (0x04)</source>
        <translation>Чтение входных регистров (0x04)</translation>
    </message>
</context>
<context>
    <name>PK20Page</name>
    <message>
        <source>PK-20</source>
        <translation>ПК-20</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Импульсов на входе 1:</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Импульсов на входе 2:</translation>
    </message>
    <message>
        <source>Input 3 pulse count:</source>
        <translation>Импульсов на входе 3:</translation>
    </message>
    <message>
        <source>Input 4 pulse count:</source>
        <translation>Импульсов на входе 4:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>&amp;Input 1 mode:</source>
        <translation>&amp;Режим входа 1:</translation>
    </message>
    <message>
        <source>I&amp;nput 2 mode:</source>
        <translation>Р&amp;ежим входа 2:</translation>
    </message>
    <message>
        <source>In&amp;put 3 mode:</source>
        <translation>Ре&amp;жим входа 3:</translation>
    </message>
    <message>
        <source>Inp&amp;ut 4 mode:</source>
        <translation>Реж&amp;им входа 4:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Inpu&amp;t 1 guard trigger:</source>
        <translation>&amp;Срабатывание охраны по входу 1:</translation>
    </message>
    <message>
        <source>Input 2 &amp;guard trigger:</source>
        <translation>Ср&amp;абатывание охраны по входу 2:</translation>
    </message>
    <message>
        <source>Input 3 gu&amp;ard trigger:</source>
        <translation>Сра&amp;батывание охраны по входу 3:</translation>
    </message>
    <message>
        <source>Input 4 gua&amp;rd trigger:</source>
        <translation>Сраба&amp;тывание охраны по входу 4:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
</context>
<context>
    <name>PK24Page</name>
    <message>
        <source>PK-24</source>
        <translation>ПК-24</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Импульсов на входе 1:</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Импульсов на входе 2:</translation>
    </message>
    <message>
        <source>Input 3 pulse count:</source>
        <translation>Импульсов на входе 3:</translation>
    </message>
    <message>
        <source>Input 4 pulse count:</source>
        <translation>Импульсов на входе 4:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Current LoRaWAN class:</source>
        <translation>Текущий класс LoRaWAN:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>&amp;Input 1 mode:</source>
        <translation>&amp;Режим входа 1:</translation>
    </message>
    <message>
        <source>I&amp;nput 2 mode:</source>
        <translation>Р&amp;ежим входа 2:</translation>
    </message>
    <message>
        <source>In&amp;put 3 mode:</source>
        <translation>Ре&amp;жим входа 3:</translation>
    </message>
    <message>
        <source>Inp&amp;ut 4 mode:</source>
        <translation>Реж&amp;им входа 4:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Inpu&amp;t 1 guard trigger:</source>
        <translation>&amp;Срабатывание охраны по входу 1:</translation>
    </message>
    <message>
        <source>Input 2 &amp;guard trigger:</source>
        <translation>Ср&amp;абатывание охраны по входу 2:</translation>
    </message>
    <message>
        <source>Input 3 gu&amp;ard trigger:</source>
        <translation>Сра&amp;батывание охраны по входу 3:</translation>
    </message>
    <message>
        <source>Input 4 gua&amp;rd trigger:</source>
        <translation>Сраба&amp;тывание охраны по входу 4:</translation>
    </message>
    <message>
        <source>Output settings</source>
        <translation>Настройки выхода</translation>
    </message>
    <message>
        <source>&amp;Output 1 mode:</source>
        <translation>Режи&amp;м выхода 1:</translation>
    </message>
    <message>
        <source>Output 2 mod&amp;e:</source>
        <translation>Режим &amp;выхода 2:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
</context>
<context>
    <name>PK28ModbusDeviceWidget</name>
    <message>
        <source>Function:</source>
        <translation>Функция:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Адрес:</translation>
    </message>
    <message>
        <source>Read count:</source>
        <translation>Количество:</translation>
    </message>
    <message>
        <source>Readed data:</source>
        <translation>Прочитанные данные:</translation>
    </message>
</context>
<context>
    <name>PK28Page</name>
    <message>
        <source>PK-28</source>
        <translation>ПК-28</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Импульсов на входе 1:</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Импульсов на входе 2:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>&amp;Input 1 mode:</source>
        <translation>&amp;Режим входа 1:</translation>
    </message>
    <message>
        <source>I&amp;nput 2 mode:</source>
        <translation>Р&amp;ежим входа 2:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Inpu&amp;t 1 guard trigger:</source>
        <translation>&amp;Срабатывание охраны по входу 1:</translation>
    </message>
    <message>
        <source>Input 2 &amp;guard trigger:</source>
        <translation>Ср&amp;абатывание охраны по входу 2:</translation>
    </message>
    <message>
        <source>Interface settings</source>
        <translation>Настройки интерфейса</translation>
    </message>
    <message>
        <source>Int&amp;erface speed:</source>
        <translation>С&amp;корость интерфейса:</translation>
    </message>
    <message>
        <source>D&amp;ata bits:</source>
        <translation>&amp;Биты данных:</translation>
    </message>
    <message>
        <source>St&amp;op bits:</source>
        <translation>С&amp;топ-биты:</translation>
    </message>
    <message>
        <source>&amp;Parity:</source>
        <translation>Ч&amp;ётность:</translation>
    </message>
    <message>
        <source>Ans&amp;wer timeout:</source>
        <translation>Та&amp;йм-аут ответа:</translation>
    </message>
    <message>
        <source>Mete&amp;r type:</source>
        <translation>Т&amp;ип счётчика:</translation>
    </message>
    <message>
        <source>&amp;Meter address 1:</source>
        <translation>А&amp;дрес счётчика 1:</translation>
    </message>
    <message>
        <source>&amp;Meter address 2:</source>
        <translation>&amp;Адрес счётчика 2:</translation>
    </message>
    <message>
        <source>&amp;Meter address 3:</source>
        <translation>&amp;Адрес счётчика 3:</translation>
    </message>
    <message>
        <source>&amp;Meter address 4:</source>
        <translation>&amp;Адрес счётчика 4:</translation>
    </message>
    <message>
        <source>&amp;Meter address 5:</source>
        <translation>&amp;Адрес счётчика 5:</translation>
    </message>
    <message>
        <source>&amp;Meter address 6:</source>
        <translation>&amp;Адрес счётчика 6:</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Poll connected meters</source>
        <translation>Опросить подключённые счётчики</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>User data</source>
        <translation>Пользовательские данные</translation>
    </message>
    <message>
        <source>Data (&amp;hex bytes):</source>
        <translation>Да&amp;нные (байты hex):</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Poll devices via Modbus</source>
        <translation>Опросить устройства по Modbus</translation>
    </message>
    <message>
        <source>Modbus master enabled</source>
        <translation>Ведущий Modbus включён</translation>
    </message>
    <message>
        <source>S&amp;lave ID:</source>
        <translation>Адрес &amp;ведомого (Slave ID):</translation>
    </message>
    <message>
        <source>&amp;Speed:</source>
        <translation>Скорост&amp;ь:</translation>
    </message>
</context>
<context>
    <name>PK40Page</name>
    <message>
        <source>Quelt PK-40</source>
        <translation>Квелт ПК-40</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Input 1 pulse count:</source>
        <translation>Импульсов на входе 1:</translation>
    </message>
    <message>
        <source>Input 2 pulse count:</source>
        <translation>Импульсов на входе 2:</translation>
    </message>
    <message>
        <source>Input 3 pulse count:</source>
        <translation>Импульсов на входе 3:</translation>
    </message>
    <message>
        <source>Input 4 pulse count:</source>
        <translation>Импульсов на входе 4:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>&amp;Input 1 mode:</source>
        <translation>&amp;Режим входа 1:</translation>
    </message>
    <message>
        <source>I&amp;nput 2 mode:</source>
        <translation>Р&amp;ежим входа 2:</translation>
    </message>
    <message>
        <source>In&amp;put 3 mode:</source>
        <translation>Ре&amp;жим входа 3:</translation>
    </message>
    <message>
        <source>Inp&amp;ut 4 mode:</source>
        <translation>Реж&amp;им входа 4:</translation>
    </message>
    <message>
        <source>T&amp;emperature sensor:</source>
        <translation>&amp;Датчик температуры:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Inpu&amp;t 1 guard trigger:</source>
        <translation>&amp;Срабатывание охраны по входу 1:</translation>
    </message>
    <message>
        <source>Input 2 &amp;guard trigger:</source>
        <translation>Ср&amp;абатывание охраны по входу 2:</translation>
    </message>
    <message>
        <source>Input 3 gu&amp;ard trigger:</source>
        <translation>Сра&amp;батывание охраны по входу 3:</translation>
    </message>
    <message>
        <source>Input 4 gua&amp;rd trigger:</source>
        <translation>Сраба&amp;тывание охраны по входу 4:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
</context>
<context>
    <name>PluggedDevicesModel</name>
    <message>
        <source>Unplugged</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Unplugged; %1</source>
        <translation>Отключено; %1</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>DevEUI</source>
        <translation>DevEUI</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Шаг</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Итог</translation>
    </message>
    <message>
        <source>Busy: main connection</source>
        <translation>Занят основным подключением</translation>
    </message>
</context>
<context>
    <name>ProductionReport</name>
    <message>
        <source>not at this rate</source>
        <translation>не при таком расходе</translation>
    </message>
    <message>
        <source>devices</source>
        <translation>устройств</translation>
    </message>
    <message>
        <source>passed first</source>
        <translation>прошли сразу</translation>
    </message>
    <message>
        <source>first-pass yield</source>
        <translation>выход с первого раза</translation>
    </message>
    <message>
        <source>passed on a retest</source>
        <translation>прошли при повторной проверке</translation>
    </message>
    <message>
        <source>runs timed</source>
        <translation>проверок со временем</translation>
    </message>
    <message>
        <source>runs without a start time</source>
        <translation>проверок без времени начала</translation>
    </message>
    <message>
        <source>median</source>
        <translation>медиана</translation>
    </message>
    <message>
        <source>90th percentile</source>
        <translation>90-й процентиль</translation>
    </message>
    <message>
        <source>pool</source>
        <translation>партия</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>keys left</source>
        <translation>осталось ключей</translation>
    </message>
    <message>
        <source>taken in the period</source>
        <translation>взято за период</translation>
    </message>
    <message>
        <source>taken per day</source>
        <translation>взято в день</translation>
    </message>
    <message>
        <source>runs out on</source>
        <translation>закончатся</translation>
    </message>
    <message>
        <source>From %1 to %2; days are counted in the local time of the machine that made the report (%3).</source>
        <translation>С %1 по %2; дни считаются по местному времени компьютера, построившего отчёт (%3).</translation>
    </message>
    <message>
        <source>First-pass yield per day</source>
        <translation>Выход с первого раза по дням</translation>
    </message>
    <message>
        <source>First-pass yield per station</source>
        <translation>Выход с первого раза по станциям</translation>
    </message>
    <message>
        <source>First-pass yield per model</source>
        <translation>Выход с первого раза по моделям</translation>
    </message>
    <message>
        <source>Failures per station and verdict</source>
        <translation>Отказы по станциям и итогам</translation>
    </message>
    <message>
        <source>Failures per model and verdict</source>
        <translation>Отказы по моделям и итогам</translation>
    </message>
    <message>
        <source>Cycle time per run</source>
        <translation>Время цикла проверки</translation>
    </message>
    <message>
        <source>Keys left per pool</source>
        <translation>Осталось ключей по партиям</translation>
    </message>
    <message>
        <source>Nothing in this period.</source>
        <translation>За этот период ничего нет.</translation>
    </message>
    <message>
        <source>Production report</source>
        <translation>Отчёт о производстве</translation>
    </message>
    <message>
        <source>period</source>
        <translation>период</translation>
    </message>
    <message>
        <source>First-pass yield</source>
        <translation>Выход с первого раза</translation>
    </message>
    <message>
        <source>day</source>
        <translation>день</translation>
    </message>
    <message>
        <source>station</source>
        <translation>станция</translation>
    </message>
    <message>
        <source>model</source>
        <translation>модель</translation>
    </message>
    <message>
        <source>Failures</source>
        <translation>Отказы</translation>
    </message>
    <message>
        <source>verdict</source>
        <translation>итог</translation>
    </message>
    <message>
        <source>runs</source>
        <translation>проверок</translation>
    </message>
    <message>
        <source>Cycle time</source>
        <translation>Время цикла</translation>
    </message>
    <message>
        <source>figure</source>
        <translation>показатель</translation>
    </message>
    <message>
        <source>value</source>
        <translation>значение</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>секунды</translation>
    </message>
</context>
<context>
    <name>ProductionReportDialog</name>
    <message>
        <source>Production report</source>
        <translation>Отчёт о производстве</translation>
    </message>
    <message>
        <source>From %1 to %2, days in the local time of this machine (%3).</source>
        <translation>С %1 по %2, дни по местному времени этого компьютера (%3).</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Сохранить…</translation>
    </message>
    <message>
        <source>The report was not saved to %1: %2</source>
        <translation>Отчёт не сохранён в %1: %2</translation>
    </message>
    <message>
        <source>Report saved to %1</source>
        <translation>Отчёт сохранён в %1</translation>
    </message>
</context>
<context>
    <name>ProductionTestDialogue</name>
    <message>
        <source>Warning: empty file with key info! Skip</source>
        <translation>Внимание: не выбран файл с ключами! Пропуск</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Не заданы настройки принтера для печати этикеток</source>
        <translation>Не заданы настройки принтера для печати этикеток</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Can&apos;t open COM-port</source>
        <translation>Не удалось открыть COM-порт</translation>
    </message>
    <message>
        <source>Device answer timeout</source>
        <translation>Устройство не ответило вовремя</translation>
    </message>
    <message>
        <source>Тестирование запущено УСПЕШНО
</source>
        <translation>Тестирование запущено УСПЕШНО
</translation>
    </message>
    <message>
        <source>При тестировании возникли ОШИБКИ. Обратитесь к разработчику
Тестирование прервано
</source>
        <translation>При тестировании возникли ОШИБКИ. Обратитесь к разработчику
Тестирование прервано
</translation>
    </message>
    <message>
        <source>При программировании ключей возникли ОШИБКИ</source>
        <translation>При программировании ключей возникли ОШИБКИ</translation>
    </message>
    <message>
        <source>Тестирование прервано
</source>
        <translation>Тестирование прервано
</translation>
    </message>
    <message>
        <source>Ключи запрограммированы УСПЕШНО
</source>
        <translation>Ключи запрограммированы УСПЕШНО
</translation>
    </message>
    <message>
        <source>Проверка завершена
</source>
        <translation>Проверка завершена
</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ: Обнаружено повторное использование ранее проверенного устройства!
</source>
        <translation>ВНИМАНИЕ: Обнаружено повторное использование ранее проверенного устройства!
</translation>
    </message>
    <message>
        <source>WARNING: the device reported no valid MCU identifier
</source>
        <translation>ВНИМАНИЕ: устройство не сообщило действительный идентификатор микроконтроллера
</translation>
    </message>
    <message>
        <source>WARNING: the keys file&apos;s record on line %1 is not DevEUI, AppEUI and AppKey in hexadecimal digits
</source>
        <translation>ВНИМАНИЕ: запись файла ключей в строке %1 не содержит DevEUI, AppEUI и AppKey в шестнадцатеричных цифрах
</translation>
    </message>
    <message>
        <source>WARNING: the keys file cannot be read or written: %1
</source>
        <translation>ВНИМАНИЕ: файл ключей нельзя прочитать или записать: %1
</translation>
    </message>
    <message>
        <source>WARNING: the keys file is held by another station: %1
</source>
        <translation>ВНИМАНИЕ: файл ключей занят другой станцией: %1
</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ: ВСЕ КЛЮЧИ УЖЕ ИСПОЛЬЗОВАНЫ! Обратитесь к разработчику
Тестирование прервано
</source>
        <translation>ВНИМАНИЕ: ВСЕ КЛЮЧИ УЖЕ ИСПОЛЬЗОВАНЫ! Обратитесь к разработчику
Тестирование прервано
</translation>
    </message>
    <message>
        <source>WARNING: the key ledger did not record the key write: %1
</source>
        <translation>ВНИМАНИЕ: реестр ключей не записал программирование ключей: %1
</translation>
    </message>
    <message>
        <source>WARNING: the key ledger cannot be used: %1
</source>
        <translation>ВНИМАНИЕ: реестр ключей недоступен: %1
</translation>
    </message>
    <message>
        <source>WARNING: the key ledger did not record the labels: %1
</source>
        <translation>ВНИМАНИЕ: реестр ключей не записал печать этикеток: %1
</translation>
    </message>
    <message>
        <source>WARNING: the device reported no valid DevEUI (&quot;%1&quot;)
</source>
        <translation>ВНИМАНИЕ: устройство не сообщило действительный DevEUI («%1»)
</translation>
    </message>
    <message>
        <source>The wait for the keys file was cancelled
</source>
        <translation>Ожидание файла ключей отменено
</translation>
    </message>
    <message>
        <source>its lock file cannot be made</source>
        <translation>нельзя создать файл его блокировки</translation>
    </message>
    <message>
        <source>The keys file&apos;s record on line %1 (DevEUI %2) stays assigned to the device %3; a retry gets the same keys. If the device is scrapped, free the record with:
quelt-cli keys release --keys &quot;%4&quot; --mcu-id %3
</source>
        <translation>Запись файла ключей в строке %1 (DevEUI %2) остаётся закреплённой за устройством %3; при повторной проверке оно получит те же ключи. Если устройство отбраковано, освободите запись командой:
quelt-cli keys release --keys &quot;%4&quot; --mcu-id %3
</translation>
    </message>
    <message>
        <source>the keys file is held by %1</source>
        <translation>файл ключей занят: %1</translation>
    </message>
    <message>
        <source>WARNING: the pass of the device %1 could not be noted beside the keys file: %2
</source>
        <translation>ВНИМАНИЕ: не удалось отметить успешную проверку устройства %1 рядом с файлом ключей: %2
</translation>
    </message>
    <message>
        <source>The key ledger&apos;s record of DevEUI %1 stays assigned to the device %2; a retry gets the same keys. If the device is scrapped, free the record with:
quelt-cli --ledger URL ledger release --mcu-id %2
</source>
        <translation>Запись реестра ключей с DevEUI %1 остаётся закреплённой за устройством %2; при повторной проверке оно получит те же ключи. Если устройство отбраковано, освободите запись командой:
quelt-cli --ledger URL ledger release --mcu-id %2
</translation>
    </message>
    <message>
        <source>Self-test failed: &quot;%1&quot;
</source>
        <translation>Самотестирование не пройдено: «%1»
</translation>
    </message>
    <message>
        <source>Scan the label of DevEUI %1: its front label, or its device information label where the front carries no code.
</source>
        <translation>Отсканируйте этикетку DevEUI %1: лицевую или, если на лицевой нет кода, этикетку сведений об устройстве.
</translation>
    </message>
    <message>
        <source>MISMATCH: this label belongs to %1, not to the device %2. The label is void: reprint the labels and scan again.
</source>
        <translation>НЕСОВПАДЕНИЕ: эта этикетка принадлежит %1, а не устройству %2. Этикетка недействительна: перепечатайте этикетки и отсканируйте снова.
</translation>
    </message>
    <message>
        <source>The scanned code holds no DevEUI: &quot;%1&quot;
</source>
        <translation>В отсканированном коде нет DevEUI: «%1»
</translation>
    </message>
    <message>
        <source>Label matched: DevEUI %1
</source>
        <translation>Этикетка совпала: DevEUI %1
</translation>
    </message>
    <message>
        <source>Labels not verified: no scan of the label of DevEUI %1 matched in time (%2).
</source>
        <translation>Этикетки не проверены: ни одно сканирование этикетки DevEUI %1 не совпало вовремя (%2).
</translation>
    </message>
    <message>
        <source>The labels of DevEUI %1 were printed again: scan the new label.
</source>
        <translation>Этикетки DevEUI %1 напечатаны снова: отсканируйте новую этикетку.
</translation>
    </message>
    <message>
        <source>WARNING: the labels of DevEUI %1 could not be printed again.
</source>
        <translation>ВНИМАНИЕ: этикетки DevEUI %1 не удалось напечатать снова.
</translation>
    </message>
</context>
<context>
    <name>ProductionTestsPage</name>
    <message>
        <source>Production tests</source>
        <translation>Производственные тесты</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>Device model:</source>
        <translation>Модель устройства:</translation>
    </message>
    <message>
        <source>Read KEYs</source>
        <translation>Прочитать ключи</translation>
    </message>
    <message>
        <source>StartTests</source>
        <translation>Начать тесты</translation>
    </message>
    <message>
        <source>Print label</source>
        <translation>Печать этикетки</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Production report…</source>
        <translation>Отчёт о производстве…</translation>
    </message>
</context>
<context>
    <name>ProductionWaitPanel</name>
    <message>
        <source>Cancel the wait</source>
        <translation>Отменить ожидание</translation>
    </message>
    <message>
        <source>Waiting for the keys file: another station holds it (%1)</source>
        <translation>Ожидание файла ключей: он занят другой станцией (%1)</translation>
    </message>
    <message>
        <source>Printing the labels...</source>
        <translation>Печать этикеток...</translation>
    </message>
</context>
<context>
    <name>ProfileFiles</name>
    <message>
        <source>Settings files (*.json);;All files (*)</source>
        <translation>Файлы настроек (*.json);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save settings to file</source>
        <translation>Сохранить настройки в файл</translation>
    </message>
    <message>
        <source>Load settings from file</source>
        <translation>Загрузить настройки из файла</translation>
    </message>
    <message>
        <source>Save support bundle</source>
        <translation>Сохранить пакет для поддержки</translation>
    </message>
    <message>
        <source>Support bundles (*.zip);;All files (*)</source>
        <translation>Пакеты для поддержки (*.zip);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>RegionSettingsWindow</name>
    <message>
        <source>Custom frequency plan</source>
        <translation>Пользовательский частотный план</translation>
    </message>
    <message>
        <source>Join frequency 1 (Hz)</source>
        <translation>Частота подключения 1 (Гц)</translation>
    </message>
    <message>
        <source>Join frequency 2 (Hz)</source>
        <translation>Частота подключения 2 (Гц)</translation>
    </message>
    <message>
        <source>Join frequency 3 (Hz)</source>
        <translation>Частота подключения 3 (Гц)</translation>
    </message>
    <message>
        <source>Channel 4 frequency (Hz)</source>
        <translation>Частота канала 4 (Гц)</translation>
    </message>
    <message>
        <source>Channel 5 frequency (Hz)</source>
        <translation>Частота канала 5 (Гц)</translation>
    </message>
    <message>
        <source>Channel 6 frequency (Hz)</source>
        <translation>Частота канала 6 (Гц)</translation>
    </message>
    <message>
        <source>Channel 7 frequency (Hz)</source>
        <translation>Частота канала 7 (Гц)</translation>
    </message>
    <message>
        <source>Channel 8 frequency (Hz)</source>
        <translation>Частота канала 8 (Гц)</translation>
    </message>
    <message>
        <source>Channel 9 frequency (Hz)</source>
        <translation>Частота канала 9 (Гц)</translation>
    </message>
    <message>
        <source>Channel 10 frequency (Hz)</source>
        <translation>Частота канала 10 (Гц)</translation>
    </message>
    <message>
        <source>Channel 11 frequency (Hz)</source>
        <translation>Частота канала 11 (Гц)</translation>
    </message>
    <message>
        <source>Channel 12 frequency (Hz)</source>
        <translation>Частота канала 12 (Гц)</translation>
    </message>
    <message>
        <source>Channel 13 frequency (Hz)</source>
        <translation>Частота канала 13 (Гц)</translation>
    </message>
    <message>
        <source>Channel 14 frequency (Hz)</source>
        <translation>Частота канала 14 (Гц)</translation>
    </message>
    <message>
        <source>Channel 15 frequency (Hz)</source>
        <translation>Частота канала 15 (Гц)</translation>
    </message>
    <message>
        <source>Channel 16 frequency (Hz)</source>
        <translation>Частота канала 16 (Гц)</translation>
    </message>
    <message>
        <source>RX2 window frequency (Hz)</source>
        <translation>Частота окна RX2 (Гц)</translation>
    </message>
    <message>
        <source>RX2 window datarate</source>
        <translation>Скорость передачи окна RX2</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
</context>
<context>
    <name>SM10Page</name>
    <message>
        <source>Kivo SM10</source>
        <translation>Киво SM10</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
</context>
<context>
    <name>SettingsLists</name>
    <message>
        <source>5 minutes</source>
        <translation>5 минут</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 минут</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 минут</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 час</translation>
    </message>
    <message>
        <source>6 hours</source>
        <translation>6 часов</translation>
    </message>
    <message>
        <source>12 hours</source>
        <translation>12 часов</translation>
    </message>
    <message>
        <source>24 hours</source>
        <translation>24 часа</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Импульсный</translation>
    </message>
    <message>
        <source>Guard</source>
        <translation>Охрана</translation>
    </message>
    <message>
        <source>short</source>
        <translation>замыкание</translation>
    </message>
    <message>
        <source>open</source>
        <translation>размыкание</translation>
    </message>
    <message>
        <source>short and open</source>
        <translation>замыкание и размыкание</translation>
    </message>
    <message>
        <source>Heat meter Teplouchet-1</source>
        <translation>Теплосчётчик Теплоучёт-1</translation>
    </message>
    <message>
        <source>Heat meter Berill STE 21.20</source>
        <translation>Теплосчётчик Берилл СТЭ 21.20</translation>
    </message>
    <message>
        <source>Heat meter Danfoss sonometer 500</source>
        <translation>Теплосчётчик Danfoss Sonometer 500</translation>
    </message>
    <message>
        <source>Teplovodomer ELF-M</source>
        <translation>Тепловодомер ЭЛЬФ-М</translation>
    </message>
    <message>
        <source>WESER</source>
        <translation>WESER</translation>
    </message>
    <message>
        <source>Heat meter Teplovodomer ELF-M</source>
        <translation>Теплосчётчик Тепловодомер ЭЛЬФ-М</translation>
    </message>
    <message>
        <source>Heat meter WESER</source>
        <translation>Теплосчётчик WESER</translation>
    </message>
    <message>
        <source>Heat meter Kamstrup MULTICAL 801</source>
        <translation>Теплосчётчик Kamstrup MULTICAL 801</translation>
    </message>
    <message>
        <source>Heat meter Kamstrup MULTICAL 402</source>
        <translation>Теплосчётчик Kamstrup MULTICAL 402</translation>
    </message>
    <message>
        <source>Heat meter Landis Gyr</source>
        <translation>Теплосчётчик Landis+Gyr</translation>
    </message>
    <message>
        <source>Heat meter Sharky 775</source>
        <translation>Теплосчётчик Sharky 775</translation>
    </message>
    <message>
        <source>Heat meter Pulsar</source>
        <translation>Теплосчётчик Пульсар</translation>
    </message>
    <message>
        <source>OTAA</source>
        <translation>OTAA</translation>
    </message>
    <message>
        <source>ABP</source>
        <translation>ABP</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>С подтверждением</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Без подтверждения</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 секунда</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n секунда</numerusform>
            <numerusform>%n секунды</numerusform>
            <numerusform>%n секунд</numerusform>
        </translation>
    </message>
    <message>
        <source>1 time</source>
        <translation>1 раз</translation>
    </message>
    <message numerus="yes">
        <source>%n times</source>
        <translation>
            <numerusform>%n раз</numerusform>
            <numerusform>%n раза</numerusform>
            <numerusform>%n раз</numerusform>
        </translation>
    </message>
    <message>
        <source>2 dBm</source>
        <translation>2 дБм</translation>
    </message>
    <message>
        <source>5 dBm</source>
        <translation>5 дБм</translation>
    </message>
    <message>
        <source>8 dBm</source>
        <translation>8 дБм</translation>
    </message>
    <message>
        <source>11 dBm</source>
        <translation>11 дБм</translation>
    </message>
    <message>
        <source>14 dBm</source>
        <translation>14 дБм</translation>
    </message>
    <message>
        <source>20 dBm</source>
        <translation>20 дБм</translation>
    </message>
    <message>
        <source>DR0 SF12 BW125</source>
        <translation>DR0 SF12 BW125</translation>
    </message>
    <message>
        <source>DR1 SF11 BW125</source>
        <translation>DR1 SF11 BW125</translation>
    </message>
    <message>
        <source>DR2 SF10 BW125</source>
        <translation>DR2 SF10 BW125</translation>
    </message>
    <message>
        <source>DR3 SF9 BW125</source>
        <translation>DR3 SF9 BW125</translation>
    </message>
    <message>
        <source>DR4 SF8 BW125</source>
        <translation>DR4 SF8 BW125</translation>
    </message>
    <message>
        <source>DR5 SF7 BW125</source>
        <translation>DR5 SF7 BW125</translation>
    </message>
    <message>
        <source>Managed by LoRaWAN network</source>
        <translation>Управляется сетью LoRaWAN</translation>
    </message>
    <message>
        <source>Managed by input 1</source>
        <translation>Управляется входом 1</translation>
    </message>
    <message>
        <source>Managed by input 2</source>
        <translation>Управляется входом 2</translation>
    </message>
    <message>
        <source>Managed by input 3</source>
        <translation>Управляется входом 3</translation>
    </message>
    <message>
        <source>Managed by input 4</source>
        <translation>Управляется входом 4</translation>
    </message>
    <message>
        <source>1% temperature sensor</source>
        <translation>Датчик температуры 1%</translation>
    </message>
    <message>
        <source>5% temperature sensor</source>
        <translation>Датчик температуры 5%</translation>
    </message>
    <message>
        <source>B3950 temperature sensor</source>
        <translation>Датчик температуры B3950</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 минута</translation>
    </message>
    <message>
        <source>closing</source>
        <translation>закрытие</translation>
    </message>
    <message>
        <source>opening</source>
        <translation>открытие</translation>
    </message>
    <message>
        <source>closing and opening</source>
        <translation>закрытие и открытие</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>выключено</translation>
    </message>
    <message>
        <source>low</source>
        <translation>низкая</translation>
    </message>
    <message>
        <source>mid</source>
        <translation>средняя</translation>
    </message>
    <message>
        <source>high</source>
        <translation>высокая</translation>
    </message>
    <message>
        <source>On close</source>
        <translation>При закрытии</translation>
    </message>
    <message>
        <source>On open</source>
        <translation>При открытии</translation>
    </message>
    <message>
        <source>On open and close</source>
        <translation>При открытии и закрытии</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкая</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>RU868</source>
        <translation>RU868</translation>
    </message>
    <message>
        <source>EU868</source>
        <translation>EU868</translation>
    </message>
    <message>
        <source>AS923</source>
        <translation>AS923</translation>
    </message>
    <message>
        <source>AU915 CH 0-7</source>
        <translation>AU915 CH 0-7</translation>
    </message>
    <message>
        <source>AU915 CH 8-15</source>
        <translation>AU915 CH 8-15</translation>
    </message>
    <message>
        <source>IN865</source>
        <translation>IN865</translation>
    </message>
    <message>
        <source>KR920</source>
        <translation>KR920</translation>
    </message>
    <message>
        <source>US915</source>
        <translation>US915</translation>
    </message>
    <message>
        <source>US915-Hibryd</source>
        <translation>US915-Hibryd</translation>
    </message>
    <message>
        <source>KZ865</source>
        <translation>KZ865</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Свой</translation>
    </message>
    <message>
        <source>Please, update device firmware</source>
        <translation>Пожалуйста, обновите прошивку устройства</translation>
    </message>
    <message>
        <source>This option is no longer supported</source>
        <translation>Эта настройка больше не поддерживается</translation>
    </message>
    <message>
        <source>%1ms</source>
        <translation>%1 мс</translation>
    </message>
</context>
<context>
    <name>SettingsReviewDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SettingsStateBanner</name>
    <message>
        <source>The settings of this device have not been read yet: the fields below do not show them. Press &quot; Get settings&quot; to read them, or load a settings file.</source>
        <translation>Настройки этого устройства ещё не прочитаны: поля ниже их не показывают. Нажмите « Прочитать настройки», чтобы прочитать их, или загрузите файл настроек.</translation>
    </message>
    <message>
        <source>Reading the device&apos;s settings… The fields can be edited when the read ends.</source>
        <translation>Чтение настроек устройства… Поля можно будет изменить, когда чтение закончится.</translation>
    </message>
    <message>
        <source>A write of the settings is under way: the fields can be edited when it ends.</source>
        <translation>Идёт запись настроек: поля можно будет изменить, когда она закончится.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>not chosen</source>
        <translation>не выбран</translation>
    </message>
    <message>
        <source>%1, paper %2 × %3 mm</source>
        <translation>%1, бумага %2 × %3 мм</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Station setup</source>
        <translation>Настройки станции</translation>
    </message>
    <message>
        <source>Station setup (*.json)</source>
        <translation>Настройки станции (*.json)</translation>
    </message>
    <message>
        <source>Save station…</source>
        <translation>Сохранить станцию…</translation>
    </message>
    <message>
        <source>Load station…</source>
        <translation>Загрузить станцию…</translation>
    </message>
    <message>
        <source>The station setup could not be saved to &quot;%1&quot;: %2</source>
        <translation>Не удалось сохранить настройки станции в «%1»: %2</translation>
    </message>
    <message>
        <source>The station setup &quot;%1&quot; was not loaded: %2</source>
        <translation>Настройки станции «%1» не загружены: %2</translation>
    </message>
</context>
<context>
    <name>SettingsWriteFlow</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>These settings did not arrive intact: %1. Their fields show older values, which are not written until a new read delivers them.</source>
        <translation>Эти настройки получены с ошибкой: %1. Их поля показывают прежние значения, которые не будут записаны, пока новое чтение их не доставит.</translation>
    </message>
    <message>
        <source>Settings not read</source>
        <translation>Настройки не прочитаны</translation>
    </message>
    <message>
        <source>The settings of this device have not been read yet, so nothing was written. Read them now?</source>
        <translation>Настройки этого устройства ещё не прочитаны, поэтому ничего не записано. Прочитать их сейчас?</translation>
    </message>
    <message>
        <source>Apply settings</source>
        <translation>Применить настройки</translation>
    </message>
    <message>
        <source>These settings of the device change:</source>
        <translation>Изменятся следующие настройки устройства:</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>On the device</source>
        <translation>На устройстве</translation>
    </message>
    <message>
        <source>To write</source>
        <translation>Будет записано</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Settings read back</source>
        <translation>Проверка записанных настроек</translation>
    </message>
    <message>
        <source>Device settings applied: every value was read back as written.</source>
        <translation>Настройки устройства применены: каждое значение прочитано обратно таким, каким записано.</translation>
    </message>
    <message>
        <source>The device holds other values than were written: the settings were not applied as shown.</source>
        <translation>Устройство хранит не те значения, что были записаны: настройки применены не так, как показано.</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Записано</translation>
    </message>
    <message>
        <source>Read back</source>
        <translation>Прочитано</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Итог</translation>
    </message>
    <message>
        <source>not received</source>
        <translation>не получено</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>сохранено</translation>
    </message>
    <message>
        <source>differs</source>
        <translation>отличается</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>The device already holds these settings: nothing was written.</source>
        <translation>Устройство уже хранит эти настройки: ничего не записано.</translation>
    </message>
    <message>
        <source>This model is not supported by this version: its settings cannot be written.</source>
        <translation>Эта модель не поддерживается данной версией: её настройки нельзя записать.</translation>
    </message>
    <message>
        <source>Some settings of the device could not be read (%1): nothing was written.</source>
        <translation>Не удалось прочитать некоторые настройки устройства (%1): ничего не записано.</translation>
    </message>
    <message>
        <source>The device&apos;s settings could not be backed up (%1): nothing was written.</source>
        <translation>Не удалось сохранить резервную копию настроек устройства (%1): ничего не записано.</translation>
    </message>
    <message>
        <source>Parameter %1</source>
        <translation>Параметр %1</translation>
    </message>
    <message>
        <source>The device&apos;s settings could not be backed up (%1): the firmware was not updated.</source>
        <translation>Не удалось сохранить резервную копию настроек устройства (%1): прошивка не обновлена.</translation>
    </message>
    <message>
        <source>The history entry %1 is not a settings document of this model: nothing was written.</source>
        <translation>Запись истории %1 не является документом настроек этой модели: ничего не записано.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Some settings of the device could not be read (%1): the firmware was not updated.</source>
        <translation>Не удалось прочитать некоторые настройки устройства (%1): прошивка не обновлена.</translation>
    </message>
    <message>
        <source>changed on the device: %1 (read before: %2)</source>
        <translation>изменено на устройстве: %1 (прочитано ранее: %2)</translation>
    </message>
    <message>
        <source>kept as the device holds it</source>
        <translation>остаётся как на устройстве</translation>
    </message>
    <message>
        <source>The settings break a rule (%1): nothing was written.</source>
        <translation>Настройки нарушают правило (%1): ничего не записано.</translation>
    </message>
</context>
<context>
    <name>StationSetup</name>
    <message>
        <source>the field &quot;%1&quot; is missing or of the wrong kind</source>
        <translation>поле «%1» отсутствует или неверного типа</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a paper size in millimetres</source>
        <translation>«%1» — не размер бумаги в миллиметрах</translation>
    </message>
    <message>
        <source>&quot;margins_mm&quot; does not hold four margins</source>
        <translation>«margins_mm» не содержит четырёх полей</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a model code</source>
        <translation>«%1» — не код модели</translation>
    </message>
    <message>
        <source>the key source &quot;%1&quot; is neither &quot;file&quot; nor &quot;ledger&quot;</source>
        <translation>источник ключей «%1» — ни «file», ни «ledger»</translation>
    </message>
    <message>
        <source>the ledger&apos;s URL is refused: %1</source>
        <translation>адрес реестра ключей отклонён: %1</translation>
    </message>
    <message>
        <source>the label QR form &quot;%1&quot; is neither &quot;identity&quot; nor &quot;tr005&quot;</source>
        <translation>форма QR-кода этикетки «%1» — ни «identity», ни «tr005»</translation>
    </message>
    <message>
        <source>the profile id &quot;%1&quot; is not 8 hexadecimal digits</source>
        <translation>идентификатор профиля «%1» — не 8 шестнадцатеричных цифр</translation>
    </message>
    <message>
        <source>it is too large to be a station setup</source>
        <translation>он слишком велик для настроек станции</translation>
    </message>
    <message>
        <source>it is not a station setup (damaged JSON)</source>
        <translation>это не настройки станции (повреждённый JSON)</translation>
    </message>
    <message>
        <source>it has no version number</source>
        <translation>в нём нет номера версии</translation>
    </message>
    <message>
        <source>it was saved by a newer version (setup version %1; this program reads up to %2)</source>
        <translation>он сохранён более новой версией (версия настроек %1; эта программа читает до %2)</translation>
    </message>
</context>
<context>
    <name>TK50Page</name>
    <message>
        <source>TK-50</source>
        <translation>ТК-50</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Input settings</source>
        <translation>Настройки входов</translation>
    </message>
    <message>
        <source>Inpu&amp;t 1 guard trigger:</source>
        <translation>&amp;Срабатывание охраны по входу 1:</translation>
    </message>
    <message>
        <source>&amp;Low temperature limit:</source>
        <translation>&amp;Нижний порог температуры:</translation>
    </message>
    <message>
        <source>&amp;High temperature limit:</source>
        <translation>&amp;Верхний порог температуры:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>Send at once when a limit is crossed</source>
        <translation>Передавать сразу при выходе за порог</translation>
    </message>
    <message>
        <source>&amp;Collection period out of limits:</source>
        <translation>П&amp;ериод сбора вне порогов:</translation>
    </message>
</context>
<context>
    <name>TK60Page</name>
    <message>
        <source>TK-60</source>
        <translation>ТК-60</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Current LoRaWAN class:</source>
        <translation>Текущий класс LoRaWAN:</translation>
    </message>
    <message>
        <source>Guard settings</source>
        <translation>Настройки охраны</translation>
    </message>
    <message>
        <source>Inpu&amp;t 1 guard trigger:</source>
        <translation>&amp;Срабатывание охраны по входу 1:</translation>
    </message>
    <message>
        <source>Input 2 &amp;guard trigger:</source>
        <translation>Ср&amp;абатывание охраны по входу 2:</translation>
    </message>
    <message>
        <source>&amp;Low current limit:</source>
        <translation>&amp;Нижний порог тока:</translation>
    </message>
    <message>
        <source> mA</source>
        <translation> мА</translation>
    </message>
    <message>
        <source>&amp;High current limit:</source>
        <translation>&amp;Верхний порог тока:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
    <message>
        <source>Send at once when a limit is crossed</source>
        <translation>Передавать сразу при выходе за порог</translation>
    </message>
    <message>
        <source>&amp;Collection period out of range:</source>
        <translation>П&amp;ериод сбора вне диапазона:</translation>
    </message>
    <message>
        <source>External sensor settings</source>
        <translation>Настройки внешнего датчика</translation>
    </message>
    <message>
        <source>S&amp;ensor heating time:</source>
        <translation>В&amp;ремя прогрева датчика:</translation>
    </message>
</context>
<context>
    <name>TK70Page</name>
    <message>
        <source>TK-70</source>
        <translation>ТК-70</translation>
    </message>
    <message>
        <source>Current state</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Battery level:</source>
        <translation>Заряд батареи:</translation>
    </message>
    <message>
        <source>Data transmission settings</source>
        <translation>Настройки передачи данных</translation>
    </message>
    <message>
        <source>Tran&amp;smission period:</source>
        <translation>&amp;Период передачи:</translation>
    </message>
    <message>
        <source>&amp;Data collection period:</source>
        <translation>Пери&amp;од сбора данных:</translation>
    </message>
    <message>
        <source>Ti&amp;me zone:</source>
        <translation>&amp;Часовой пояс:</translation>
    </message>
</context>
<context>
    <name>WindowPage</name>
    <message>
        <source>Used only with the LTE wireless technology.</source>
        <translation>Используется только с беспроводной технологией LTE.</translation>
    </message>
    <message>
        <source>Only the custom frequency plan can be edited.</source>
        <translation>Изменить можно только свой частотный план.</translation>
    </message>
    <message>
        <source>Used only while the accelerometer is on.</source>
        <translation>Используется, только пока акселерометр включён.</translation>
    </message>
    <message>
        <source>Used only while input %1 is in guard mode.</source>
        <translation>Используется, только пока вход %1 в режиме охраны.</translation>
    </message>
</context>
<context>
    <name>settingswindow</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Label printer</source>
        <translation>Принтер этикеток</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Принтер:</translation>
    </message>
    <message>
        <source>Настройки принтера этикеток</source>
        <translation>Настройки принтера этикеток</translation>
    </message>
    <message>
        <source>Тест печати</source>
        <translation>Тест печати</translation>
    </message>
    <message>
        <source>Печать этикетки</source>
        <translation>Печать этикетки</translation>
    </message>
    <message>
        <source>Test print preview</source>
        <translation>Предпросмотр тестовой печати</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>

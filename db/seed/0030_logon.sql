-- The logon's values. The salt is made once per database; the protocol
-- version follows the program's server side.
INSERT IGNORE INTO @AUTH@._db_globals (`Key`, `Value`) VALUES
  ('_SLT_#', LOWER(HEX(RANDOM_BYTES(16)))),
  ('LOGON.Max.Tries', '3'),
  ('LOGON.Lock.Minutes', '5'),
  ('LOGON.Lock.Max.Minutes', '240'),
  ('LOGON.Session.Idle.Minutes', '30'),
  ('LOGON.PSWD.Min.Length', '11'),
  ('LOGON.PSWD.Classes', 'ULDS'),
  ('LOGON.PSWD.Max.Age.Days', '30');
INSERT INTO @AUTH@._db_globals (`Key`, `Value`) VALUES ('LOGON.Ver', '2.15')
  ON DUPLICATE KEY UPDATE `Value` = VALUES(`Value`);

-- The applications allowed to log on: a six-character prefix and the
-- application title, or the payroll program's code in place of its title.
INSERT INTO @AUTH@._db_applications (app_id, name) VALUES ('TNKAPPTarnik', 'Tarnik'), ('TNKAPPWLMPAY', 'Welmar')
  ON DUPLICATE KEY UPDATE name = VALUES(name);

-- Verifiers of an older load (unsalted MD5 of the password) take the
-- account's salt; the MD5 is the inner part of the salted form.
UPDATE @AUTH@._user_verifiers v JOIN @AUTH@._user_accounts a ON a.GUID = v.accountGUID
   SET v.verifier = _sys_logon_verifier(a.login, v.verifier)
 WHERE CHAR_LENGTH(v.verifier) = 32;

-- The first administrator: login "admin" with an empty password, which must
-- be replaced at the first logon.
INSERT INTO osoby (GUID, idnuser, Nazwisko, Imie1, Stanowisko)
  SELECT '{6F1C2A10-0000-4000-8000-000000000001}', 'admin', 'Administrator',
         '', 'Administrator systemu'
    FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM osoby WHERE GUID = '{6F1C2A10-0000-4000-8000-000000000001}');
INSERT IGNORE INTO @AUTH@._user_accounts (GUID, osobaGUID, login, user_type, Administrator, logon_tries, pswd_must_change)
  VALUES ('{6F1C2A10-0000-4000-8000-0000000000A1}', '{6F1C2A10-0000-4000-8000-000000000001}', 'admin', 1, 1, 3, 1);
INSERT IGNORE INTO @AUTH@._user_verifiers (accountGUID, verifier)
  VALUES ('{6F1C2A10-0000-4000-8000-0000000000A1}', _sys_logon_verifier('admin', MD5('')));

-- A person's NIK (idnuser) is the login it logs on with, never the key of
-- its account: a database loaded before this stored the account's GUID
-- there, which the persons register showed as the NIK.
UPDATE osoby o JOIN @AUTH@._user_accounts a ON a.osobaGUID = o.GUID
   SET o.idnuser = a.login
 WHERE o.idnuser = a.GUID;

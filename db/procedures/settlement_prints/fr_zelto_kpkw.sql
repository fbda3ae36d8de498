CREATE OR REPLACE PROCEDURE fr_zelto_kpkw(IN p_action VARCHAR(40), IN p_guid VARCHAR(38))
  READS SQL DATA SQL SECURITY DEFINER
  -- The print data of a cash voucher (KP kind 20, KW kind 21) p_guid:
  --   'NAGLOWEK': one row: GUID, rodzaj, nrdokkas, nrraportu, nrkasy,
  --     datawystaw, KontrNazwa, kontradres, kontrSymbol, opis, dotyczy,
  --     CKwota, CKwotaWal, WalutaStr (the currency's symbol, "PLN" for none),
  --     kontofk, UserName (who issued it), kontrnip (the counterparty's),
  --     RodzajSymbol and RodzajOpis (the kind's name and description);
  --   'ROZLICZENIA': the documents it settles: nr (the kind's name and the
  --     number), datawystaw, kwota, kwotawal, odsetki.
  -- Only a live voucher the session's person sees, as the cash register
  -- shows it (its user group and its counterparty's; none names every one); refused without a logged session or the right to
  -- work with the settlements. The tables are read through the logon
  -- schema's views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_guid VARCHAR(38) DEFAULT NULL;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do pracy z rozrachunkami.';
  END IF;
  SELECT N.GUID INTO v_guid FROM @AUTH@.opng N
    LEFT JOIN @AUTH@.kontrah K ON K.GUID = N.KontrGUID
   WHERE N.GUID = p_guid AND N.rodzaj IN (20, 21) AND N.deleted = 0
     AND (IFNULL(N.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, N.ugrpGUID) <> 0)
     AND (IFNULL(N.KontrGUID, '') = '' OR IFNULL(K.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, K.ugrpGUID) <> 0)
   LIMIT 1;
  IF p_action = 'NAGLOWEK' THEN
    SELECT N.GUID, N.rodzaj, N.nrdokkas, N.nrraportu, N.nrkasy, N.datawystaw, N.KontrNazwa, N.kontradres,
           IFNULL(K.symbol, '') AS kontrSymbol, N.opis, IFNULL(N.dotyczy, '') AS dotyczy, ABS(N.CKwota) AS CKwota,
           ABS(N.CKwotaWal) AS CKwotaWal, IFNULL(W.Symbol, 'PLN') AS WalutaStr, N.kontofk,
           TRIM(CONCAT(IFNULL(O.Imie1, ''), ' ', IFNULL(O.Nazwisko, ''))) AS UserName,
           IFNULL(K.nip, '') AS kontrnip, IFNULL(OD.nazwa, '') AS RodzajSymbol, IFNULL(OD.opis, '') AS RodzajOpis
      FROM @AUTH@.opng N
      LEFT JOIN @AUTH@.operdoc OD ON OD.rodzaj = N.rodzaj
      LEFT JOIN @AUTH@.kontrah K ON K.GUID = N.kontrGUID
      LEFT JOIN @AUTH@.waluty W ON W.idn = N.waluta
      LEFT JOIN @AUTH@.osoby O ON O.idnuser = N.idnuser AND N.idnuser <> ''
     WHERE N.GUID = v_guid
     LIMIT 1;
  ELSEIF p_action = 'ROZLICZENIA' THEN
    SELECT O.rodzaj, CONCAT(IFNULL(OD.nazwa, ''), ' ',
                            IF(O.rodzaj IN (20, 21, 22, 36, 37, 38), O.nrdokkas, O.nrdokfin)) AS nr,
           R.kwotawal, O.datawystaw, ABS(R.kwota) AS kwota, R.odsetki
      FROM @AUTH@.rozrach R
      JOIN @AUTH@.opng O ON O.GUID = R.idnoper2
      LEFT JOIN @AUTH@.operdoc OD ON OD.rodzaj = O.rodzaj
     WHERE R.idnoper = v_guid
     ORDER BY O.datawystaw, O.idn;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych dowodu kasowego.';
  END IF;
END

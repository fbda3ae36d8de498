CREATE OR REPLACE PROCEDURE fr_zelto_zaleglosci(IN p_action VARCHAR(40), IN p_settling VARCHAR(5), IN p_sort VARCHAR(60),
                                                IN p_a VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The overdue list ('LISTA') of the settlements list's rows whose keys
  -- the session's tmp_Prn_Chk_GUID holds (none without such a table):
  -- one row per document (GUID, PlatnikGUID, PlatnikSymbol, PlatnikNazwa,
  -- nrdokfin, datawystaw, dataplatnosci, Dni, CKwota, CPozostalo) and,
  -- with p_settling '1', one per document that settled it (Nr_Dokument,
  -- DataRozl, kwotaWN, KwotaMA beside the document's columns); with any
  -- other value the settling columns stay empty. Ordered by the first name
  -- of p_sort ("PlatnikSymbol;dataplatnosci") when it is one of
  -- PlatnikSymbol, PlatnikNazwa, dataplatnosci, datawystaw, nrdokfin
  -- (any other: PlatnikSymbol), then by the due date. Only documents the
  -- session's person sees; refused without a logged session or the right
  -- to work with the settlements. The tables are read through the logon
  -- schema's views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_sort VARCHAR(60) DEFAULT TRIM(SUBSTRING_INDEX(IFNULL(p_sort, ''), ';', 1));
  DECLARE v_settling INT DEFAULT IFNULL(p_settling, '') = '1';
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do pracy z rozrachunkami.';
  END IF;
  IF IFNULL(p_action, '') <> 'LISTA' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych listy zaległości.';
  END IF;
  IF v_sort NOT IN ('PlatnikSymbol', 'PlatnikNazwa', 'dataplatnosci', 'datawystaw', 'nrdokfin') THEN
    SET v_sort = 'PlatnikSymbol';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _zal_klucze;
  CREATE TEMPORARY TABLE _zal_klucze (GUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PRIMARY KEY)
    ENGINE = MEMORY;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
    INSERT IGNORE INTO _zal_klucze (GUID)
      SELECT LEFT(CONVERT(c.GUID USING cp1250), 38) FROM tmp_Prn_Chk_GUID c WHERE c.GUID IS NOT NULL;
  END;
  SELECT O.GUID, O.PlatnikGUID, IFNULL(KK.symbol, '') AS PlatnikSymbol, IFNULL(KK.nazwa, '') AS PlatnikNazwa,
         IF(O.rodzaj IN (20, 21, 22), O.nrdokkas, IF(O.rodzaj IN (36, 37), O.nrraportu, O.nrdokfin)) AS nrdokfin,
         O.datawystaw, O.dataplatnosci, TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci) AS Dni, O.CKwota,
         IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone AS CPozostalo,
         IF(O2.GUID IS NULL, '', IF(O2.rodzaj IN (20, 21, 22), O2.nrdokkas,
                                    IF(O2.rodzaj IN (36, 37, 38), O2.nrraportu, O2.nrdokfin))) AS Nr_Dokument,
         O2.datawystaw AS DataRozl,
         IF(R.idnoper IS NULL, NULL, IF(R.kwota < 0, ABS(R.kwota), 0.00)) AS kwotaWN,
         IF(R.idnoper IS NULL, NULL, IF(R.kwota < 0, 0.00, ABS(R.kwota))) AS KwotaMA
    FROM @AUTH@.opng O
    LEFT JOIN @AUTH@.kontrah KK ON KK.GUID = O.PlatnikGUID
    LEFT JOIN @AUTH@.rozrach R ON v_settling AND R.idnoper = O.GUID
    LEFT JOIN @AUTH@.opng O2 ON O2.GUID = R.idnoper2
   WHERE O.GUID IN (SELECT k.GUID FROM _zal_klucze k) AND O.deleted = 0 AND O.rozrachunek = 1
     AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0)
   ORDER BY CASE v_sort WHEN 'PlatnikNazwa' THEN IFNULL(KK.nazwa, '') WHEN 'nrdokfin' THEN O.nrdokfin
                        WHEN 'dataplatnosci' THEN DATE_FORMAT(O.dataplatnosci, '%Y%m%d')
                        WHEN 'datawystaw' THEN DATE_FORMAT(O.datawystaw, '%Y%m%d') ELSE IFNULL(KK.symbol, '') END,
            O.dataplatnosci, O.GUID, O2.datawystaw, O2.GUID;
  DROP TEMPORARY TABLE IF EXISTS _zal_klucze;
END

CREATE OR REPLACE PROCEDURE erp_hr_tools(p_action VARCHAR(64), p_guid VARCHAR(38), p_mode VARCHAR(20),
                                         p_time VARCHAR(30), p_param1 VARCHAR(100), p_param2 VARCHAR(100))
  READS SQL DATA SQL SECURITY INVOKER
  -- Tools of the HR area by action key.
  -- 'SEARCH_HR_FILTER_KONTRAH_DATASET': the counterparty filter of person
  --   lists: LP, KontrNazwa, KontrGUID, IleOsob, IleOsobStr, KontrSymbol;
  --   first "ALL" (every active person) and "OUR" (employees and groups),
  --   then every counterparty that has persons, by symbol. IleOsob counts
  --   its active persons (0 when all of them are inactive). The reading
  --   remembers, in the session, what the list was read from.
  -- The same key with p_mode 'CHECKTIME': one row NeedRefresh, 1 when the
  --   list may have changed since the time p_time ('yyyy-mm-dd hh:mm:ss')
  --   or, without a time, since this session's last reading (1 when it has
  --   read none), else 0.
BEGIN
  DECLARE v_sig TEXT;
  DECLARE v_kontr VARCHAR(100);
  DECLARE v_since DATETIME DEFAULT NULL;
  IF p_action = 'SEARCH_HR_FILTER_KONTRAH_DATASET' THEN
    -- What the list is read from: the newest change and the last deletion
    -- of persons, and the counterparties that have persons with their texts.
    -- The counterparties' part is their number with the sum of one checksum
    -- (CRC-32) and the XOR of another (CRC-32C) of each one's texts: exact
    -- integers of a fixed size whatever their count (a text that grew with
    -- them was cut past the server's limit), changed by a change of any one,
    -- and cheap enough to be read at every refresh of a list. (Read with
    -- SELECT … INTO: as a subquery of SET it ran several times slower.)
    SELECT CONCAT_WS('/', COUNT(*), IFNULL(SUM(CRC32(CONCAT_WS(CHAR(1), K.GUID, K.symbol, K.nazwa))), 0),
                     BIT_XOR(CRC32C(CONCAT_WS(CHAR(1), K.GUID, K.symbol, K.nazwa))))
      INTO v_kontr
      FROM kontrah K WHERE K.GUID IN (SELECT O.kontrGUID FROM osoby O);
    SET v_sig = CONCAT_WS('|',
      (SELECT IFNULL(MAX(aLocaltime), '') FROM osoby),
      (SELECT IFNULL(MAX(id), 0) FROM sys_deleted_rows WHERE table_name = 'osoby'),
      v_kontr);
    IF IFNULL(p_mode, '') = 'CHECKTIME' THEN
      IF IFNULL(p_time, '') <> '' THEN
        SET v_since = CAST(p_time AS DATETIME);
        SELECT IF(v_since IS NULL
                  OR EXISTS (SELECT 1 FROM osoby WHERE aLocaltime >= v_since)
                  OR EXISTS (SELECT 1 FROM sys_deleted_rows WHERE table_name = 'osoby' AND deleted_at >= v_since)
                  OR @erp_hr_filter_kontrah_sig IS NULL
                  OR SUBSTRING_INDEX(v_sig, '|', -1) <> SUBSTRING_INDEX(@erp_hr_filter_kontrah_sig, '|', -1),
                  1, 0) AS NeedRefresh;
      ELSE
        SELECT IF(@erp_hr_filter_kontrah_sig IS NULL OR @erp_hr_filter_kontrah_sig <> v_sig, 1, 0) AS NeedRefresh;
      END IF;
    ELSE
      SET @erp_hr_filter_kontrah_sig = v_sig;
      SELECT 0 AS LP, CAST('Wszyscy' AS CHAR(250)) AS KontrNazwa, CAST('ALL' AS CHAR(38)) AS KontrGUID,
             CAST((SELECT COUNT(*) FROM osoby WHERE nieaktywny = 0 AND deleted = 0) AS SIGNED) AS IleOsob,
             CAST('' AS CHAR(256)) AS IleOsobStr, CAST('  wszyscy' AS CHAR(38)) AS KontrSymbol
      UNION ALL
      SELECT 1, 'Nasza firma', 'OUR',
             (SELECT COUNT(*) FROM osoby WHERE nieaktywny = 0 AND deleted = 0 AND (pracownik = 1 OR rodzaj = 0)),
             '', '  z naszej firmy'
      UNION ALL
      SELECT 1 + ROW_NUMBER() OVER (ORDER BY s.KontrSymbol, s.KontrGUID), s.KontrNazwa, s.KontrGUID, s.IleOsob,
             CONCAT('(', s.IleOsob, ')'), s.KontrSymbol
        FROM (SELECT K.nazwa AS KontrNazwa, K.GUID AS KontrGUID,
                     IF(K.symbol <> '', K.symbol, LEFT(K.nazwa, 10)) AS KontrSymbol,
                     CAST(SUM(O.nieaktywny = 0) AS SIGNED) AS IleOsob
                FROM osoby O JOIN kontrah K ON K.GUID = O.kontrGUID
               WHERE O.deleted = 0
               GROUP BY K.GUID) s
      ORDER BY LP;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury erp_hr_tools.';
  END IF;
END

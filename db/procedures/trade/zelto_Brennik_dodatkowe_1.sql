CREATE OR REPLACE PROCEDURE zelto_Brennik_dodatkowe_1(IN p_action VARCHAR(60), IN p_guid VARCHAR(38),
                                                      IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255),
                                                      IN p6 VARCHAR(255), IN p7 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- 'zelto.Create.korekte.na.stawke.vat.dla.IdnOper': a correction of the
  -- document p_guid that gives each of its positions whose VAT rate (as the
  -- corrections saved before left it) differs from its goods card's current
  -- rate that card's rate, at the same quantity and price (made and saved on
  -- the edit copy by _zelto_kor_zwr_doc, reason "Korekta stawki VAT");
  -- positions whose rate agrees are left out. The document must be a saved
  -- one (not a draft) the session's person sees, of a kind that has a
  -- correction kind. One row `msg`: the correction made, or that no rate
  -- differs (nothing made). Refused without a program session, inside an
  -- open transaction, for a document the person does not see; two stations
  -- never correct one document's rates at once.
body: BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_nr VARCHAR(60);
  DECLARE v_lock VARCHAR(64);
  DECLARE v_claimed INT DEFAULT 0;
  DECLARE v_new VARCHAR(38);
  DECLARE v_count INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_lock IS NOT NULL THEN
      CALL _road_release(v_lock);
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _zkz_doc;
    RESIGNAL;
  END;
  IF IFNULL(p_action, '') <> 'zelto.Create.korekte.na.stawke.vat.dla.IdnOper' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_Brennik_dodatkowe_1: nieznana akcja.';
  END IF;
  CALL _sys_own_change('Korekt nie tworzy się wewnątrz otwartej transakcji.');
  SET v_person = _sys_session_person();
  IF p_guid IS NULL OR p_guid NOT REGEXP '^\\{[0-9A-Za-z-]{1,36}\\}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny identyfikator dokumentu.';
  END IF;
  SELECT IF(n.nrdokfin <> '', n.nrdokfin, n.nrdokmag) INTO v_nr
    FROM @AUTH@.opng n
    JOIN @AUTH@._opng_kinds r ON r.rodzaj = n.rodzaj AND r.klasa = 0 AND r.rodzaj_korekty >= 0 AND r.valid = 1
   WHERE n.GUID = p_guid AND n.deleted = 0 AND n.tymczasowa = 0
     AND _opng_rejestr_widzi(v_person, n.ugrpGUID) = 1 LIMIT 1;
  IF v_nr IS NULL THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Nie ma takiego dokumentu, nie masz do niego dostępu albo jego rodzaju nie koryguje się.';
  END IF;
  -- Claimed for this connection on every node of a cluster (_road_claim).
  SET v_lock = CONCAT('zelto_kor_vat.', p_guid);
  CALL _road_claim(v_lock, 20, 600, v_claimed);
  IF NOT v_claimed THEN
    SET v_lock = NULL;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Korekta stawek VAT tego dokumentu jest właśnie tworzona na innym stanowisku.';
  END IF;

  -- The positions whose rate, after the corrections saved before, is not
  -- their goods card's.
  DROP TEMPORARY TABLE IF EXISTS _zkz_doc;
  CREATE TEMPORARY TABLE _zkz_doc (pos VARCHAR(38) NOT NULL PRIMARY KEY, ilosc DOUBLE NULL, vat INT NULL) ENGINE=MEMORY;
  INSERT INTO _zkz_doc (pos, ilosc, vat)
    SELECT x.pos, NULL, x.vat
      FROM (SELECT o.GUID AS pos, t.vat,
                   IFNULL((SELECT k.idnvat FROM @AUTH@.oppo k JOIN @AUTH@.opng kn ON kn.GUID = k.GUIDNg
                            WHERE k.GUIDKorPO = o.GUID AND k.deleted = 0 AND kn.deleted = 0
                              AND kn.rodzaj NOT IN (64, 65, 66, 70)
                            ORDER BY kn.idn DESC, k.idn DESC LIMIT 1), o.idnvat) AS teraz
              FROM @AUTH@.oppo o JOIN @AUTH@.TowrNg t ON t.GUID = o.IdnTowr
             WHERE o.GUIDNg = p_guid AND o.deleted = 0) x
     WHERE x.teraz <> x.vat;
  SELECT COUNT(*) INTO v_count FROM _zkz_doc;
  IF v_count = 0 THEN
    DROP TEMPORARY TABLE IF EXISTS _zkz_doc;
    CALL _road_release(v_lock);
    SELECT 'stawki VAT zgodne z kartoteką towarów, korekty nie utworzono.' AS msg;
    LEAVE body;
  END IF;
  SET v_new = CONCAT('{', UPPER(UUID()), '}');
  CALL _zelto_kor_zwr_doc(v_new, p_guid, '', 0, 'Korekta stawki VAT', '');
  DROP TEMPORARY TABLE IF EXISTS _zkz_doc;
  CALL _road_release(v_lock);
  SELECT CONCAT('utworzono korektę ', (SELECT IF(nrdokfin <> '', nrdokfin, nrdokmag) FROM @AUTH@.opng WHERE GUID = v_new),
                ', pozycji: ', v_count, '.') AS msg;
END

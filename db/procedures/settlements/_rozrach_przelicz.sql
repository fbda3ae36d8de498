CREATE OR REPLACE PROCEDURE _rozrach_przelicz(IN p_guid VARCHAR(38), IN p_data DATE, OUT p_msg VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The settlement state of the document p_guid from its own pair rows:
  -- CRozliczone and CRozliczoneWal the rounded sums of kwota and kwotawal,
  -- roznice_kursowe the negated sum of the pairs' differences, odsetki and
  -- odsetki_kredyt their sums; a document subject to settlement without a
  -- rate and an amount in currency counts as settled; nierozliczony 0 when
  -- the remainder rounded to 2 decimals is below 0.001, 2 while nothing is
  -- settled, else 1; datarozliczenia (unless BlokadaDatyRozlicz) NULL while
  -- open, else the latest issue date of the documents that settle it, or
  -- p_data without any. p_msg: a warning when the settled amount exceeds the
  -- document's own (never so through the settlement road), else ''. The
  -- caller holds the document's row lock; every read here is a locking
  -- one, so another station's committed pairs are always counted.
  -- Internal (not granted).
BEGIN
  DECLARE v_kw, v_kwwal, v_rk, v_ods, v_odsk DECIMAL(19,4) DEFAULT 0;
  DECLARE v_ckwota, v_ckwotawal, v_kurs DECIMAL(19,4) DEFAULT 0;
  DECLARE v_cwn, v_rozr, v_blok, v_state INT DEFAULT 0;
  DECLARE v_signed, v_rozl DECIMAL(19,4);
  DECLARE v_date DATE DEFAULT NULL;
  DECLARE v_old DATE DEFAULT NULL;
  SET p_msg = '';
  SELECT CKwota, CKwotaWal, kurs_rozliczen, CWN, rozrachunek, BlokadaDatyRozlicz, datarozliczenia
    INTO v_ckwota, v_ckwotawal, v_kurs, v_cwn, v_rozr, v_blok, v_old
    FROM @AUTH@.opng WHERE GUID = p_guid LIMIT 1 FOR UPDATE;
  SELECT IFNULL(ROUND(SUM(kwota), 2), 0), IFNULL(ROUND(SUM(kwotawal), 2), 0), IFNULL(ROUND(SUM(roznice_kursowe), 2), 0),
         IFNULL(ROUND(SUM(odsetki), 2), 0), IFNULL(ROUND(SUM(odsetki_kredyt), 2), 0)
    INTO v_kw, v_kwwal, v_rk, v_ods, v_odsk
    FROM @AUTH@.rozrach WHERE idnoper = p_guid FOR UPDATE;
  SET v_signed = IF(v_cwn, v_ckwota, -v_ckwota);
  SET v_rozl = v_kw;
  IF v_rozr = 1 AND v_kurs = 0 AND v_ckwotawal = 0 THEN
    SET v_rozl = v_signed;
  END IF;
  IF ABS(ROUND(v_signed - v_rozl, 2)) < 0.001 THEN
    SET v_state = 0;
  ELSEIF v_rozl = 0 THEN
    SET v_state = 2;
  ELSE
    SET v_state = 1;
  END IF;
  IF v_rozr <> 1 THEN
    SET v_state = 0;
  END IF;
  SET v_date = v_old;
  IF v_blok <> 1 THEN
    IF v_state <> 0 THEN
      SET v_date = NULL;
    ELSE
      -- Each partner's row read by its key: the shared locks fall on the
      -- partners only (a join may scan the headers and lock those another
      -- station is saving).
      BEGIN
        DECLARE v_partner VARCHAR(38);
        DECLARE v_pdate DATE;
        DECLARE v_end INT DEFAULT 0;
        DECLARE c_partners CURSOR FOR SELECT idnoper FROM @AUTH@.rozrach WHERE idnoper2 = p_guid LOCK IN SHARE MODE;
        DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_end = 1;
        SET v_date = NULL;
        OPEN c_partners;
        partners: LOOP
          FETCH c_partners INTO v_partner;
          IF v_end THEN
            LEAVE partners;
          END IF;
          SET v_pdate = NULL;
          SELECT datawystaw INTO v_pdate FROM @AUTH@.opng WHERE GUID = v_partner LIMIT 1 LOCK IN SHARE MODE;
          SET v_end = 0;
          IF v_pdate IS NOT NULL AND (v_date IS NULL OR v_pdate > v_date) THEN
            SET v_date = v_pdate;
          END IF;
        END LOOP;
        CLOSE c_partners;
      END;
      IF v_date IS NULL THEN
        SET v_date = IFNULL(p_data, v_old);
      END IF;
    END IF;
  END IF;
  UPDATE @AUTH@.opng
     SET CRozliczone = v_rozl, CRozliczoneWal = v_kwwal, roznice_kursowe = -v_rk, odsetki = v_ods,
         odsetki_kredyt = v_odsk, nierozliczony = v_state, rozliczone = (v_state = 0 AND v_rozr = 1),
         datarozliczenia = v_date
   WHERE GUID = p_guid;
  IF (v_signed >= 0 AND v_rozl > v_signed + 0.001) OR (v_signed <= 0 AND v_rozl < v_signed - 0.001) THEN
    SET p_msg = 'Dokument jest rozliczony na kwotę większą niż jego wartość: sprawdź jego rozliczenia.';
  END IF;
END

CREATE OR REPLACE PROCEDURE rozlicz_E_Rozlicz_tools(IN p_action VARCHAR(60), IN p_guid VARCHAR(38), IN p2 VARCHAR(255),
                                                    IN p3 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The server-side settling of one document D (p_guid) over the session's
  -- own temporary table t_cdsNieRozlicz, one row per candidate:
  --   'ERozliczenie.t_cdsNieRozlicz.init' makes the table anew: the open
  --     documents of D's payer on the other side and the partners D settles
  --     already (checked, in their order), those the person sees; what each
  --     may take is its remainder without its pairs with D (D is settled
  --     anew on apply); then as 'do.Rozlicz'.
  --   'ERozliczenie.t_cdsNieRozlicz.AfterPost' puts the checks the caller
  --     changed in order: a row of another settlement currency than D's is
  --     unchecked, the checked rows numbered 1.. in their order (a newly
  --     checked one last), the others 0.
  --   'ERozliczenie.do.Rozlicz' what each checked row takes of D, in order,
  --     by the pairing rule of the settlement routine (its share in
  --     C_UdzialWal_dla_DokRozl, its percentage of the row's remainder).
  --   'ERozliczenie.GetInfoRozlicz' one row: D's amount, what the choice
  --     settles and what is left, in the base and the settlement currency.
  -- The table is the caller's: whatever it holds, the settlement itself is
  -- written only by zelto_rozrach_rozlicz (rozlicz_tools 't_r_rozrach.Apply'),
  -- which judges every partner again.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE d_payer, d_ugrp VARCHAR(38) DEFAULT NULL;
  DECLARE d_cwn, d_waluta, d_sign INT DEFAULT 0;
  DECLARE d_ckwota, d_ckwotawal, d_kurs DECIMAL(19, 4) DEFAULT 0;
  DECLARE d_signedwal, v_rem, v_a, v_amount, v_prem, v_settled DECIMAL(19, 4) DEFAULT 0;
  DECLARE d_rate DECIMAL(24, 8) DEFAULT 0;
  DECLARE v_g VARCHAR(38);
  DECLARE v_payer VARCHAR(38);
  DECLARE v_stop, v_done INT DEFAULT 0;
  DECLARE c_walk CURSOR FOR
    SELECT GUID, CPozostaloWal, platnikGUID FROM t_cdsNieRozlicz WHERE checked <> 0 ORDER BY lp, GUID;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  IF p_action NOT IN ('ERozliczenie.t_cdsNieRozlicz.init', 'ERozliczenie.t_cdsNieRozlicz.AfterPost',
                      'ERozliczenie.do.Rozlicz', 'ERozliczenie.GetInfoRozlicz') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana czynność rozliczeń.';
  END IF;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  SELECT platnikGUID, ugrpGUID, CWN, waluta_rozliczen, CKwota, CKwotaWal, kurs_rozliczen
    INTO d_payer, d_ugrp, d_cwn, d_waluta, d_ckwota, d_ckwotawal, d_kurs
    FROM opng WHERE GUID = IFNULL(p_guid, '') AND deleted = 0 LIMIT 1;
  SET v_done = 0;
  IF d_payer IS NULL OR NOT (IFNULL(d_ugrp, '') = '' OR _opng_rejestr_widzi(v_person, d_ugrp) <> 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
  END IF;
  SET d_sign = IF(d_cwn, 1, -1) * IF(d_ckwota < 0, -1, 1);
  SET d_signedwal = IF(d_cwn, d_ckwotawal, -d_ckwotawal);
  SET d_rate = IF(d_kurs <> 0, d_kurs, IF(d_ckwotawal <> 0, ROUND(d_ckwota / d_ckwotawal, 8), 0));

  IF p_action = 'ERozliczenie.t_cdsNieRozlicz.init' THEN
    DROP TEMPORARY TABLE IF EXISTS t_cdsNieRozlicz;
    CREATE TEMPORARY TABLE t_cdsNieRozlicz (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY, GUID_rozliczany VARCHAR(38) NOT NULL, checked INT NOT NULL DEFAULT 0,
      lp INT NOT NULL DEFAULT 0, RodzajStr VARCHAR(60), nr VARCHAR(80), nrdokfin VARCHAR(80), nrwewn VARCHAR(80),
      nrdokkas VARCHAR(80), nrdokmag VARCHAR(80), CKwotaWal DECIMAL(19, 4), CRozliczoneWal DECIMAL(19, 4),
      CPozostaloWal DECIMAL(19, 4), Pozostalo_proc DECIMAL(9, 2), symbolWalutyRozliczenia VARCHAR(10),
      waluta_rozliczen INT, dataplatnosci DATE, datarozliczenia DATE, kontrnazwa VARCHAR(250),
      platnikGUID VARCHAR(38), nierozliczony INT, Kurs DECIMAL(19, 4), kurs_rozliczen DECIMAL(19, 4),
      opis VARCHAR(250), dotyczy VARCHAR(250), C_UdzialWal_dla_DokRozl DECIMAL(19, 4) NOT NULL DEFAULT 0,
      C_UdzialWal_dla_DokRozl_Proc DECIMAL(9, 2) NOT NULL DEFAULT 0) ENGINE = MEMORY;
    INSERT INTO t_cdsNieRozlicz (GUID, GUID_rozliczany, checked, lp, RodzajStr, nr, nrdokfin, nrwewn, nrdokkas,
                                 nrdokmag, CKwotaWal, CRozliczoneWal, CPozostaloWal, Pozostalo_proc,
                                 symbolWalutyRozliczenia, waluta_rozliczen, dataplatnosci, datarozliczenia,
                                 kontrnazwa, platnikGUID, nierozliczony, Kurs, kurs_rozliczen, opis, dotyczy)
      SELECT O.GUID, p_guid, IF(DR.lp IS NULL, 0, 1), IFNULL(DR.lp, 0), LEFT(IFNULL(RS.opis, ''), 60),
             CASE WHEN O.rodzaj IN (20, 21, 22) THEN O.nrdokkas WHEN O.rodzaj IN (36, 37) THEN O.nrraportu
                  ELSE O.nrdokfin END,
             O.nrdokfin, O.nrwewn, O.nrdokkas, O.nrdokmag, O.CKwotaWal, O.CRozliczoneWal,
             IF(O.CWN, O.CKwotaWal, -O.CKwotaWal) - ROUND(IFNULL(S.sumwal, 0), 2), 0, WR.symbol,
             O.waluta_rozliczen, O.dataplatnosci, O.datarozliczenia, LEFT(O.KontrNazwa, 250), O.platnikGUID,
             O.nierozliczony, O.kurs, O.kurs_rozliczen, LEFT(O.opis, 250), LEFT(O.dotyczy, 250)
        FROM opng O
        LEFT JOIN operdoc RS ON RS.rodzaj = O.rodzaj
        LEFT JOIN waluty WR ON WR.idn = O.waluta_rozliczen
        LEFT JOIN rozrach DR ON DR.idnoper = p_guid AND DR.idnoper2 = O.GUID
        LEFT JOIN (SELECT idnoper, SUM(kwotawal) AS sumwal FROM rozrach WHERE idnoper2 <> p_guid GROUP BY idnoper) S
          ON S.idnoper = O.GUID
       WHERE O.deleted = 0 AND O.rozrachunek = 1 AND O.rodzaj <> 104 AND O.GUID <> p_guid
         AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0)
         AND ((O.platnikGUID = d_payer AND (IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone) * d_sign < 0)
              OR DR.lp IS NOT NULL);
    UPDATE t_cdsNieRozlicz
       SET Pozostalo_proc = IF(CKwotaWal = 0, 0, LEAST(100, GREATEST(0, ROUND(ABS(CPozostaloWal) / ABS(CKwotaWal) * 100, 2))));
    SET p_action = 'ERozliczenie.t_cdsNieRozlicz.AfterPost';
  END IF;

  IF p_action = 'ERozliczenie.t_cdsNieRozlicz.AfterPost' THEN
    UPDATE t_cdsNieRozlicz SET checked = 0 WHERE checked <> 0 AND IFNULL(waluta_rozliczen, -1) <> d_waluta;
    UPDATE t_cdsNieRozlicz SET checked = IF(checked <> 0, 1, 0), lp = IF(checked <> 0, lp, 0),
                               GUID_rozliczany = p_guid;
    SET @rozlicz_e_lp = 0;
    UPDATE t_cdsNieRozlicz SET lp = (@rozlicz_e_lp := @rozlicz_e_lp + 1)
     WHERE checked <> 0 ORDER BY lp = 0, lp, dataplatnosci, GUID;
    SET @rozlicz_e_lp = NULL;
    IF p2 <> 'no.Rozlicz' THEN
      SET p_action = 'ERozliczenie.do.Rozlicz';
    END IF;
  END IF;

  IF p_action = 'ERozliczenie.do.Rozlicz' THEN
    UPDATE t_cdsNieRozlicz SET C_UdzialWal_dla_DokRozl = 0, C_UdzialWal_dla_DokRozl_Proc = 0;
    SET v_rem = d_signedwal;
    OPEN c_walk;
    walk: LOOP
      SET v_done = 0;
      FETCH c_walk INTO v_g, v_prem, v_payer;
      IF v_done THEN
        LEAVE walk;
      END IF;
      -- A partner of another payer stops the settling there.
      IF IFNULL(v_payer, '') <> d_payer THEN
        SET v_stop = 1;
      END IF;
      IF NOT v_stop THEN
        SET v_a = IF(SIGN(d_signedwal) <> SIGN(v_prem) AND v_prem <> 0, ROUND(ABS(v_prem), 2), 0);
        SET v_amount = IF(ABS(v_rem) > v_a, v_a, ROUND(ABS(v_rem), 2));
        UPDATE t_cdsNieRozlicz
           SET C_UdzialWal_dla_DokRozl = v_amount,
               C_UdzialWal_dla_DokRozl_Proc = IF(v_prem = 0, 0, LEAST(100, ROUND(v_amount / ABS(v_prem) * 100, 2)))
         WHERE GUID = v_g;
        SET v_rem = ROUND(v_rem - v_amount * SIGN(v_rem), 2);
      END IF;
    END LOOP;
    CLOSE c_walk;
  END IF;

  IF p_action = 'ERozliczenie.GetInfoRozlicz' THEN
    SELECT IFNULL(SUM(C_UdzialWal_dla_DokRozl), 0) INTO v_settled FROM t_cdsNieRozlicz WHERE checked <> 0;
    SELECT ABS(d_ckwota) AS CKwota,
           LEAST(ABS(d_ckwota), ROUND(d_rate * v_settled, 2)) AS CRozliczone,
           ABS(d_ckwota) - LEAST(ABS(d_ckwota), ROUND(d_rate * v_settled, 2)) AS CPozostalo,
           ABS(d_ckwotawal) AS CKwotaWal, v_settled AS CRozliczoneWal, ABS(d_ckwotawal) - v_settled AS CPozostaloWal,
           (SELECT symbol FROM waluty WHERE idn = d_waluta LIMIT 1) AS SymbolWalutyRozliczenia,
           IF(d_ckwotawal = 0, 0, ROUND(v_settled / ABS(d_ckwotawal) * 100, 2)) AS Rozliczony_proc,
           CONCAT(FORMAT(IF(d_ckwotawal = 0, 0, v_settled / ABS(d_ckwotawal) * 100), 2, 'pl_PL'), '%') AS Rozliczony_proc_Str;
  END IF;
END

CREATE OR REPLACE PROCEDURE _erp_cechy_links_settle()
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Settles the session's feature-links edit table (t_e_erp_cechy_links)
  -- after the dialog changed rows: in a one-choice class the feature newly
  -- marked 2 (its previous choice 0) becomes the one chosen, the lowest
  -- feature number when several are; a row marked 2 that was chosen before
  -- is unchosen; a required feature is always chosen; a class that takes no
  -- value keeps none. Then each row's image (0/1 a check box, 2/3 a choice
  -- of one, off/on), its GUI_Status and GUI_Msg: 2 for a one-choice class
  -- without exactly one feature chosen or a number value that is not a
  -- number, 1 for a class with nothing chosen, else 0.
BEGIN
  DROP TEMPORARY TABLE IF EXISTS t_e_erp_cechy_links_x;
  CREATE TEMPORARY TABLE t_e_erp_cechy_links_x (
    IdnCechyDef INT NOT NULL PRIMARY KEY,
    Cecha_IDN INT NOT NULL DEFAULT 0,
    ile INT NOT NULL DEFAULT 0
  ) ENGINE=MEMORY;
  INSERT INTO t_e_erp_cechy_links_x (IdnCechyDef, Cecha_IDN)
  SELECT IdnCechyDef, MIN(Cecha_IDN) FROM t_e_erp_cechy_links
   WHERE def_radio_button = 1 AND Checked = 2 AND Checked_prev = 0 GROUP BY IdnCechyDef;
  UPDATE t_e_erp_cechy_links e JOIN t_e_erp_cechy_links_x x ON x.IdnCechyDef = e.IdnCechyDef
     SET e.Checked = IF(e.Cecha_IDN = x.Cecha_IDN, 1, 0);
  UPDATE t_e_erp_cechy_links SET Checked = IF(def_radio_button = 1, 0, 1) WHERE Checked = 2;
  UPDATE t_e_erp_cechy_links SET Checked = 1 WHERE cecha_wymagane = 1;
  UPDATE t_e_erp_cechy_links SET `Value` = '' WHERE def_EditValue = 0 AND `Value` <> '';

  DELETE FROM t_e_erp_cechy_links_x;
  INSERT INTO t_e_erp_cechy_links_x (IdnCechyDef, ile)
  SELECT IdnCechyDef, SUM(Checked <> 0) FROM t_e_erp_cechy_links GROUP BY IdnCechyDef;
  UPDATE t_e_erp_cechy_links e JOIN t_e_erp_cechy_links_x x ON x.IdnCechyDef = e.IdnCechyDef
     SET e.GUI_Status = CASE
           WHEN e.def_EditValue = 2 AND e.Checked <> 0 AND e.`Value` <> ''
                AND e.`Value` NOT REGEXP '^[0-9]+([.,][0-9]+)?$' THEN 2
           WHEN e.def_radio_button = 1 AND x.ile <> 1 THEN 2
           WHEN x.ile = 0 THEN 1
           ELSE 0 END,
         e.GUI_Msg = CASE
           WHEN e.def_EditValue = 2 AND e.Checked <> 0 AND e.`Value` <> ''
                AND e.`Value` NOT REGEXP '^[0-9]+([.,][0-9]+)?$' THEN 'Niepoprawna wartość'
           WHEN e.def_radio_button = 1 AND x.ile <> 1 THEN 'Należy wybrać jedną i tylko jedną z możliwych opcji!'
           WHEN x.ile = 0 THEN 'Nie zaznaczono żadnego pola wyboru.'
           ELSE '' END,
         e.ImgChecked = IF(e.def_radio_button = 1, 2, 0) + IF(e.Checked <> 0, 1, 0),
         e.Checked_prev = e.Checked;
  DROP TEMPORARY TABLE IF EXISTS t_e_erp_cechy_links_x;
END
